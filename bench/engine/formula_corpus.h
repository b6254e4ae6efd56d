// The formulas the engine benchmark runs: what users plot, and what an attacker would type.
#pragma once

#include <string>
#include <vector>

struct TypicalFormula {
    const char* text;
    // The same function in muparser's syntax, with the few functions it lacks defined alike;
    // nullptr where it cannot be written there.
    const char* muparserText;
};

struct AdversarialFormula {
    std::string name;
    std::string text;        // at most 1023 bytes, as the formula field holds
    std::string xText;       // the value text of x
    bool flatStage = false;  // evaluated raw by the flat evaluation, not by the entry
};

const std::vector<TypicalFormula>& typicalFormulas();
// The x texts of a trace across -10..10 with 500 samples, ends included.
const std::vector<std::string>& tracerXTexts();
std::vector<AdversarialFormula> adversarialFormulas();
// Makes `text` (its first 1023 bytes) the value text of x for the next evaluation.
void setValueText(const std::string& text);
