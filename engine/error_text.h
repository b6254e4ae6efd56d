// Appending to the engine's error text (the error state itself is declared in evaluate_formula.h).
// Pure functions of the text as it stands: none keeps anything between calls.
#pragma once

#include <cstdint>

// Outside the engine, g_errorText is only emptied (its first byte set to 0), never otherwise
// written. Appends the concatenation of the parts as one message. A message that no longer fits in
// the 1023 characters is dropped whole, so the text never ends in half a message.
void appendErrorMessage(const char* first, const char* second = "", const char* third = "");
// The same where the caller knows the text's length, `used`; gives the length after it.
std::int32_t appendErrorMessageAt(std::int32_t used, const char* first, const char* second = "",
                                  const char* third = "");

// Free room left in g_errorText, in characters.
std::int32_t errorTextRoom();
// Its length.
std::int32_t errorTextLength();
