// The windows of the Qt backend as the GDI sees them: client sizes, and the kept picture of
// the black-frame static, put on the screen as soon as the GDI changes it.
#pragma once

namespace platform::qt {

// Makes the Qt backend the GDI's window host; idempotent.
void installWindowHost();

}  // namespace platform::qt
