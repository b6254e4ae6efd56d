// The line protocol of `vertlan-eval --batch`: one request per input line, one answer per output
// line, every byte of a text written so that lines and fields stay intact.
#pragma once

#include <string>
#include <string_view>

namespace batch {

// Texts longer than this are cut: it is what a formula buffer of the engine holds.
constexpr std::size_t MAX_TEXT_BYTES = 1023;

enum class Stage { Flat, Brackets, Formula };

struct Request {
    Stage stage = Stage::Formula;
    std::string xText;
    std::string text;
};

struct ParseResult {
    bool ok = false;
    Request request;
    const char* reason = "";  // why the line is malformed, when not ok
};

// Unescapes one field a byte at a time and keeps the first `limit` bytes that it stands for, so
// that a field of any length takes the same memory.
class FieldReader {
  public:
    explicit FieldReader(std::size_t limit) : limit_(limit) {}
    void feed(char c);
    // False once an escape was bad, and while one is left unfinished.
    bool ok() const { return !bad_ && escape_ == Escape::NONE; }
    const std::string& bytes() const { return bytes_; }
    void clear();

  private:
    enum class Escape { NONE, BACKSLASH, HIGH_DIGIT, LOW_DIGIT };
    void keep(char byte);

    std::size_t limit_;
    std::string bytes_;
    Escape escape_ = Escape::NONE;
    int high_ = 0;  // the first hex digit of \xHH
    bool bad_ = false;
};

// Reads one input line a byte at a time, without its newline, keeping only what its answer
// needs: a batch line may be of any length, and its memory must not grow with it.
class LineParser {
  public:
    void feed(char c);
    // True while no byte of the line has been fed.
    bool empty() const { return empty_; }
    ParseResult result() const;
    // Ready for the next line.
    void clear();

  private:
    // No stage name is longer: one byte more tells a longer name from every one of them.
    static constexpr std::size_t LONGEST_STAGE_NAME = 8;

    bool empty_ = true;
    int tabs_ = 0;  // the field separators seen, at most two
    std::string stageName_;
    FieldReader xText_{MAX_TEXT_BYTES};
    FieldReader text_{MAX_TEXT_BYTES};
};

// `line` is one input line without its newline: STAGE<TAB>XTEXT<TAB>TEXT.
ParseResult parseLine(std::string_view line);

// The bytes that an escaped field stands for; false on a bad escape.
bool unescapeField(std::string_view field, std::string& bytes);
std::string escapeField(std::string_view bytes);

// VALUE<TAB>FLAG<TAB>TEXT<TAB>ERRORS, without the newline.
std::string formatAnswer(double value, bool pointFailed, std::string_view text,
                         std::string_view errors);
// error<TAB>REASON, without the newline.
std::string formatMalformed(std::string_view reason);

}  // namespace batch
