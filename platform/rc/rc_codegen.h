// C++ source holding a compiled resource script, registered when the program starts.
#pragma once

#include <string>

#include "platform/rc/rc_script.h"

namespace platform::rc {

std::string generateResourceSource(const ResourceScript& script, const std::string& scriptPath);

}  // namespace platform::rc
