// The literal engine's steps as lines for a reader: one numbered Russian line per step, in code
// page 1251, indented by how deep inside bracket groups and argument lists the step was made.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/literal/step_observer.h"

namespace explain {

// Takes each line as it is made; a line holds no line break.
using LineSink = std::function<void(const std::string& line)>;

class StepLines : public literal::StepObserver {
  public:
    explicit StepLines(LineSink sink) : sink_(std::move(sink)) {}
    // How many lines have been handed to the sink.
    std::int64_t count() const { return count_; }

    void textPrepared(literal::PreparedText stage, const ExprText& text) override;
    void groupTaken(const ExprText& text, std::int32_t begin, std::int32_t end,
                    bool function) override;
    void groupSpliced(double value, const literal::Rewrite& after) override;
    void flatBegun(const ExprText& text) override;
    void signRead(const literal::Rewrite& after) override;
    void binaryStep(const literal::BinaryStep& step) override;
    void functionBegun(std::int32_t row, const ExprText& text, std::int32_t begin,
                       std::int32_t end) override;
    void functionStep(const literal::FunctionStep& step) override;
    void flatEnded(const ExprText& text, double value) override;
    void messageAppended(const char* message, bool kept) override;
    void pointFailed(literal::NoValueCause cause) override;

  private:
    // Hands on one line: its number, the indentation, `text`, and the causes of a point without
    // value that came before it (the step of `row`, -1 for none, is what they belong to).
    void writeLine(const std::string& text, std::int32_t row = -1);

    LineSink sink_;
    std::int64_t count_ = 0;
    std::int32_t depth_ = 0;
    std::vector<literal::NoValueCause> pending_;
};

}  // namespace explain
