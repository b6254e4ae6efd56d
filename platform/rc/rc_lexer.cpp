/*
 * Turns a resource script and the files it includes into one flat list of tokens, doing the
 * preprocessor's work on the way. lexFile() walks a file: a '#' first on its line goes to
 * directive(), lines of a branch not taken are skipped, and the rest is cut into tokens that
 * emit() expands and appends. An include calls lexFile() again, so its tokens land where the
 * directive stood. Definitions are shared by all files, while the stack of open conditions belongs
 * to one file. The first error throws and ends the run.
 */
#include "platform/rc/rc_lexer.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace platform::rc {

// Does not return: callers rely on the throw and go straight on to use what they have just
// checked, such as rest[0] after a size test.
void failAt(const std::string& file, int line, const std::string& what) {
    throw ScriptError(file + ":" + std::to_string(line) + ": " + what);
}

namespace {

namespace fs = std::filesystem;

// Headers of the Windows toolchain that only declare what the compiler knows by itself.
const std::set<std::string> kSystemHeaders = {"windows.h", "winres.h",  "winresrc.h",
                                              "afxres.h",  "winuser.h", "commctrl.h"};
constexpr int kMaxIncludeDepth = 16;
constexpr int kMaxExpansionDepth = 32;

// One entry for each condition still open in a file, innermost last. Only the last entry's
// `active` is consulted, so it must already take the enclosing branches into account.
struct Conditional {
    bool active;        // this branch's lines count
    bool parentActive;  // the enclosing branch's lines count
    bool sawElse;
    int line;
};

class Lexer {
  public:
    // Good for one run per object: the result is moved out at the end, and the definitions made by
    // the script stay behind in defines_.
    LexedScript run(const std::string& path) {
        // Defined as nothing: #ifdef RC_INVOKED holds, and the name itself disappears if it stands
        // among the tokens.
        defines_["RC_INVOKED"] = {};
        lexFile(path, "", 0, 0);
        Token end;
        end.kind = Token::End;
        end.file = path;
        end.line = lastLine_;
        out_.tokens.push_back(end);
        return std::move(out_);
    }

  private:
    LexedScript out_;
    std::map<std::string, std::vector<Token>> defines_;
    int lastLine_ = 1;

    void lexFile(const std::string& path, const std::string& fromFile, int fromLine, int depth) {
        // The script itself has depth 0, so depth 16 is still read and 17 is refused. This is also
        // what stops a file that includes itself.
        if (depth > kMaxIncludeDepth)
            failAt(fromFile, fromLine, "expected includes nested at most 16 deep");
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            // Only the script itself comes without an including file; there is no #include line to
            // point to, so the message names the script's own first line.
            if (fromFile.empty())
                throw ScriptError(path + ":1: expected a readable resource script");
            failAt(fromFile, fromLine, "expected a readable file to include: " + path);
        }
        // Read in binary, so string bytes arrive unchanged; the '\r' of a Windows line end is
        // skipped later as a blank.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out_.filesRead.push_back(fs::absolute(path).lexically_normal().string());
        FileLexer f{path, text};
        // Local to this call, so a condition must be closed in the file that opened it, and an
        // included file starts out active.
        std::vector<Conditional> conditions;
        while (f.pos < text.size()) {
            f.skipBlanksAndComments(true);
            if (f.pos >= text.size()) break;
            bool active = conditions.empty() || conditions.back().active;
            if (f.atLineStart && text[f.pos] == '#') {
                directive(f, conditions, depth);
                continue;
            }
            // From here to the next line end a '#' is an ordinary character; only
            // skipBlanksAndComments() sets the flag again, when it crosses a newline.
            f.atLineStart = false;
            if (!active) {
                // The line is passed over without being cut into tokens, so an unclosed string or
                // a malformed number in a branch not taken is no error.
                f.skipLine();
                continue;
            }
            Token t = f.next();
            lastLine_ = t.line;
            emit(t, 0);
        }
        if (!conditions.empty())
            failAt(path, conditions.back().line,
                   "expected #endif closing this condition before the end of the file");
    }

    // Puts a token out, replacing a defined name by its definition.
    void emit(const Token& t, int depth) {
        if (t.kind == Token::Name) {
            auto it = defines_.find(t.text);
            if (it != defines_.end()) {
                if (depth > kMaxExpansionDepth)
                    failAt(t.file, t.line,
                           "expected a definition that does not refer to itself: " + t.text);
                // Definitions are stored unexpanded and expanded here at each use, so they may
                // name things defined later: with A as B and then B as 5, A puts out 5. The copies
                // take the place of use, so that later messages point there and not at the
                // #define.
                for (Token d : it->second) {
                    d.file = t.file;
                    d.line = t.line;
                    emit(d, depth + 1);
                }
                return;
            }
        }
        out_.tokens.push_back(t);
    }

    // The reading position in one file. It refers to the text without owning it, so lexFile()'s
    // string must outlive it.
    struct FileLexer {
        std::string file;
        const std::string& text;
        std::size_t pos = 0;
        int line = 1;
        bool atLineStart = true;

        // Past the end this gives '\0', which lets callers look ahead without checking the length
        // first.
        char peek(std::size_t ahead = 0) const {
            return pos + ahead < text.size() ? text[pos + ahead] : '\0';
        }

        // Skips blanks and comments; stops at a line end unless `crossLines`.
        void skipBlanksAndComments(bool crossLines) {
            while (pos < text.size()) {
                char c = text[pos];
                if (c == '\n') {
                    if (!crossLines) return;
                    ++line;
                    ++pos;
                    atLineStart = true;
                } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                    ++pos;
                } else if (c == '\\' && peek(1) == '\n') {
                    pos += 2;
                    ++line;
                } else if (c == '\\' && peek(1) == '\r' && peek(2) == '\n') {
                    pos += 3;
                    ++line;
                } else if (c == '/' && peek(1) == '/') {
                    while (pos < text.size() && text[pos] != '\n') ++pos;
                } else if (c == '/' && peek(1) == '*') {
                    int startLine = line;
                    pos += 2;
                    while (pos < text.size() && !(text[pos] == '*' && peek(1) == '/')) {
                        if (text[pos] == '\n') ++line;
                        ++pos;
                    }
                    if (pos >= text.size())
                        failAt(file, startLine, "expected */ closing the comment");
                    pos += 2;
                } else {
                    return;
                }
            }
        }

        void skipLine() {
            while (pos < text.size() && text[pos] != '\n') {
                if (text[pos] == '\\' && peek(1) == '\n') {
                    ++line;
                    ++pos;
                }
                ++pos;
            }
        }

        // Moves past blanks and comments before it answers. Callers depend on that: after a false
        // result, `pos` is on the first character of a token, as next() requires.
        bool atLineEnd() {
            skipBlanksAndComments(false);
            return pos >= text.size() || text[pos] == '\n';
        }

        // Must be called on a character that is neither blank nor past the end. Anything but a
        // name, number or string becomes a one-character token, so -1 is two tokens, '-' and 1.
        Token next() {
            Token t;
            t.file = file;
            t.line = line;
            unsigned char c = static_cast<unsigned char>(text[pos]);
            if (std::isalpha(c) || c == '_') {
                t.kind = Token::Name;
                while (pos < text.size() &&
                       (std::isalnum(static_cast<unsigned char>(text[pos])) || text[pos] == '_'))
                    t.text += text[pos++];
            } else if (std::isdigit(c)) {
                lexNumber(t);
            } else if (c == '"') {
                lexString(t);
            } else {
                t.kind = Token::Punct;
                t.text = std::string(1, text[pos++]);
            }
            return t;
        }

        void lexNumber(Token& t) {
            t.kind = Token::Number;
            std::size_t start = pos;
            // Only 0x changes the base; a leading zero does not, so 010 is ten.
            int base = 10;
            if (text[pos] == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
                base = 16;
                pos += 2;
            }
            std::uint64_t value = 0;
            std::size_t digits = 0;
            while (pos < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos]))) {
                char d = text[pos];
                int v = std::isdigit(static_cast<unsigned char>(d)) ? d - '0'
                                                                    : (std::tolower(d) - 'a' + 10);
                // A hexadecimal letter ends a decimal number here and is then refused below: 12ab
                // stops at 'a' and the message shows 12a.
                if (v >= base) break;
                value = value * base + v;
                // Tested after each digit, so `value` is within 32 bits before the next
                // multiplication and the 64-bit arithmetic cannot overflow.
                if (value > 0xFFFFFFFFu)
                    failAt(file, line, "expected a number that fits in 32 bits");
                ++pos;
                ++digits;
            }
            if (digits == 0) failAt(file, line, "expected hexadecimal digits after 0x");
            while (pos < text.size() &&
                   (text[pos] == 'L' || text[pos] == 'l' || text[pos] == 'U' || text[pos] == 'u'))
                ++pos;
            if (pos < text.size() &&
                (std::isalnum(static_cast<unsigned char>(text[pos])) || text[pos] == '_'))
                failAt(file, line,
                       "expected a number, found " + text.substr(start, pos - start + 1));
            t.number = static_cast<std::uint32_t>(value);
            t.text = text.substr(start, pos - start);
        }

        // "" stands for one quote; the C escapes the platform's compiler knows are honoured.
        void lexString(Token& t) {
            t.kind = Token::String;
            int startLine = line;
            ++pos;
            for (;;) {
                if (pos >= text.size() || text[pos] == '\n')
                    failAt(file, startLine, "expected \" closing the string");
                char c = text[pos++];
                if (c == '"') {
                    // A quote ends the string only if no second one follows: "say ""hi""" gives
                    // say "hi", the last of the three closing quotes being the end.
                    if (peek() == '"') {
                        t.text += '"';
                        ++pos;
                        continue;
                    }
                    return;
                }
                if (c != '\\') {
                    t.text += c;
                    continue;
                }
                char e = peek();
                ++pos;
                switch (e) {
                    case 'n':
                        t.text += '\n';
                        break;
                    case 't':
                        t.text += '\t';
                        break;
                    case 'r':
                        t.text += '\r';
                        break;
                    case 'a':
                        t.text += '\b';
                        break;
                    case '\\':
                        t.text += '\\';
                        break;
                    case '"':
                        t.text += '"';
                        break;
                    case 'x': {
                        unsigned v = 0;
                        int n = 0;
                        // Takes two digits at most, so \x41B is the byte 0x41 followed by the
                        // letter B.
                        while (n < 2 && std::isxdigit(static_cast<unsigned char>(peek()))) {
                            char d = text[pos++];
                            v = v * 16 + (std::isdigit(static_cast<unsigned char>(d))
                                              ? d - '0'
                                              : std::tolower(d) - 'a' + 10);
                            ++n;
                        }
                        if (n == 0) failAt(file, line, "expected hexadecimal digits after \\x");
                        t.text += static_cast<char>(v);
                        break;
                    }
                    default:
                        // Unknown escapes keep the backslash, as the platform's compiler does.
                        t.text += '\\';
                        // Steps back so that the loop reads the character after the backslash
                        // normally. If that is a line end or the end of the text, the loop then
                        // reports the unclosed string.
                        --pos;
                        break;
                }
            }
        }

        std::string directiveName() {
            ++pos;  // '#'
            skipBlanksAndComments(false);
            std::string name;
            while (pos < text.size() && std::isalpha(static_cast<unsigned char>(text[pos])))
                name += text[pos++];
            return name;
        }

        // The rest of the directive's line as tokens.
        std::vector<Token> restOfLine() {
            std::vector<Token> tokens;
            while (!atLineEnd()) tokens.push_back(next());
            return tokens;
        }
    };

    // Conditions are handled before the test for an inactive branch, because nesting must be
    // tracked even in lines that do not count.
    void directive(FileLexer& f, std::vector<Conditional>& conditions, int depth) {
        int line = f.line;
        std::string name = f.directiveName();
        bool active = conditions.empty() || conditions.back().active;
        if (name == "ifdef" || name == "ifndef") {
            std::vector<Token> rest = active ? f.restOfLine() : std::vector<Token>{};
            if (!active) f.skipLine();
            if (active && (rest.size() != 1 || rest[0].kind != Token::Name))
                failAt(f.file, line, "expected one name after #" + name);
            bool defined = active && defines_.count(rest[0].text) != 0;
            bool take = active && (name == "ifdef" ? defined : !defined);
            // Pushed even inside an inactive branch, where the name is not checked, so that the
            // matching #endif removes this entry and not an outer one.
            conditions.push_back({take, active, false, line});
            return;
        }
        if (name == "else" || name == "endif") {
            f.skipLine();
            if (conditions.empty()) failAt(f.file, line, "expected #if before #" + name);
            if (name == "endif") {
                conditions.pop_back();
            } else {
                Conditional& c = conditions.back();
                if (c.sawElse) failAt(f.file, line, "expected #endif after #else");
                c.sawElse = true;
                // Without parentActive, the #else of a condition nested in a skipped branch would
                // switch lines on: there `active` is false, and negating it alone gives true.
                c.active = c.parentActive && !c.active;
            }
            return;
        }
        if (!active) {
            // #if is refused in active lines, but here it needs an entry to pair with its #endif.
            if (name == "if") conditions.push_back({false, false, false, line});
            f.skipLine();
            return;
        }
        if (name == "include") {
            includeFile(f, line, depth);
        } else if (name == "define") {
            if (f.atLineEnd() || f.peek() == '"')
                failAt(f.file, line, "expected a name after #define");
            Token defined = f.next();
            if (defined.kind != Token::Name) failAt(f.file, line, "expected a name after #define");
            // A '(' right after the name makes a macro with parameters, which scripts do not need.
            if (f.peek() == '(') failAt(f.file, line, "expected a definition without parameters");
            // A repeated #define replaces the earlier one silently, and one with nothing after the
            // name stores an empty list, which makes the name vanish where it is used.
            defines_[defined.text] = f.restOfLine();
        } else if (name == "undef") {
            std::vector<Token> rest = f.restOfLine();
            if (rest.size() != 1 || rest[0].kind != Token::Name)
                failAt(f.file, line, "expected one name after #undef");
            defines_.erase(rest[0].text);
        } else if (name == "pragma") {
            pragma(f, line);
        } else if (name == "if" || name == "elif") {
            failAt(f.file, line, "expected #ifdef or #ifndef (#" + name + " is not supported)");
        } else if (name == "error") {
            failAt(f.file, line, "expected no #error");
        } else {
            failAt(f.file, line, "expected a known directive, found #" + name);
        }
    }

    void includeFile(FileLexer& f, int line, int depth) {
        f.skipBlanksAndComments(false);
        std::string name;
        bool system = false;
        if (f.peek() == '"') {
            name = f.next().text;
        } else if (f.peek() == '<') {
            system = true;
            ++f.pos;
            while (f.pos < f.text.size() && f.text[f.pos] != '>' && f.text[f.pos] != '\n')
                name += f.text[f.pos++];
            if (f.peek() != '>') failAt(f.file, line, "expected > closing the file name");
            ++f.pos;
        } else {
            failAt(f.file, line, "expected \"file\" or <file> after #include");
        }
        if (!f.atLineEnd())
            failAt(f.file, line, "expected the end of the line after the file name");
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Both forms of #include look beside the including file; there is no search path.
        fs::path local = fs::path(f.file).parent_path() / name;
        // A quoted system header is still read if a file of that name lies beside the script; in
        // angle brackets it is always skipped. Names are compared in lower case, so <Windows.h>
        // matches.
        if (kSystemHeaders.count(lower) != 0 && (system || !fs::exists(local))) return;
        lexFile(local.string(), f.file, line, depth + 1);
    }

    void pragma(FileLexer& f, int line) {
        std::vector<Token> rest = f.restOfLine();
        if (rest.empty()) return;
        if (rest[0].kind == Token::Name && rest[0].text == "code_page") {
            // The size is tested first because the other tests index up to rest[3]. These tokens
            // are not expanded, so a defined name in place of the number is refused.
            if (rest.size() != 4 || rest[1].text != "(" || rest[3].text != ")" ||
                rest[2].kind != Token::Number || rest[2].number != 1251)
                failAt(f.file, line, "expected code_page(1251), the code page the texts are in");
        }
        // Other pragmas (once, ...) mean nothing to a resource script.
    }
};

}  // namespace

LexedScript lexResourceScript(const std::string& path) {
    return Lexer().run(path);
}

}  // namespace platform::rc
