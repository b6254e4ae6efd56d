// The statements of a resource script: LANGUAGE, ICON and DIALOGEX with its controls.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/rc/rc_lexer.h"
#include "platform/rc/rc_names.h"
#include "platform/rc/rc_script.h"
#include "platform/rc/window_styles.h"

namespace platform::rc {

namespace {

using namespace platform::styles;

// Only `a` is folded to upper case, so `b` must be given in capitals: "DialogEx" matches
// "DIALOGEX", while a lower-case letter in `b` would never match.
bool sameWord(const std::string& a, const char* b) {
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        // The cast keeps bytes above 127, such as code page 1251 letters, from reaching toupper as
        // negative values, for which its behaviour is undefined.
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return true;
}

std::string describe(const Token& t) {
    switch (t.kind) {
        case Token::End:
            return "the end of the file";
        case Token::String:
            return "a string";
        default:
            return "'" + t.text + "'";
    }
}

// What a statement puts into every control besides what the script names.
struct ControlStatement {
    const char* keyword;
    ControlClass controlClass;
    // Holds only what is special to the statement; control() adds WS_CHILD and WS_VISIBLE to it.
    // The script's own style expression starts from the sum, so NOT can remove a default.
    std::uint32_t defaultStyle;
    // True when a quoted text and a comma come before the identifier; otherwise the statement
    // begins with the identifier.
    bool hasText;
};

// CONTROL is absent because its fields come in another order and its class is named in the script;
// control() handles it before searching here.
const ControlStatement kStatements[] = {
    {"LTEXT", ControlClass::Static, SS_LEFT | WS_GROUP, true},
    {"CTEXT", ControlClass::Static, SS_CENTER | WS_GROUP, true},
    {"RTEXT", ControlClass::Static, SS_RIGHT | WS_GROUP, true},
    {"EDITTEXT", ControlClass::Edit, ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    {"PUSHBUTTON", ControlClass::Button, BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", ControlClass::Button, BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"GROUPBOX", ControlClass::Button, BS_GROUPBOX, true},
    {"LISTBOX", ControlClass::ListBox, LBS_NOTIFY | WS_BORDER, false},
};

// A recursive-descent parser that looks one token ahead and fills script_ as statements complete.
// The first error throws out of run(), so there is no recovery and no partial result.
class Parser {
  public:
    explicit Parser(LexedScript lexed) : lexed_(std::move(lexed)) {}

    ResourceScript run() {
        // This must come before the first statement: icon() appends to the same list, and
        // assigning it afterwards would drop the icon files from the dependencies.
        script_.filesRead = lexed_.filesRead;
        while (peek().kind != Token::End) statement();
        // Moving empties the parser's script, so run() is meant for a single call on each parser.
        return std::move(script_);
    }

  private:
    LexedScript lexed_;
    std::size_t at_ = 0;
    ResourceScript script_;

    // The token vector does not change while parsing, so a reference from here stays valid after
    // later take() calls. coordinate(), identifier() and statement() rely on that for error
    // positions.
    const Token& peek() const { return lexed_.tokens[at_]; }
    const Token& take() {
        const Token& t = lexed_.tokens[at_];
        // The End token is not stepped over, so at_ stays inside the vector however often take()
        // is called at the end.
        if (t.kind != Token::End) ++at_;
        return t;
    }
    // Reports the current token as the one found, so call it before taking the offending token.
    [[noreturn]] void expected(const std::string& what) const {
        failAt(peek().file, peek().line, "expected " + what + ", found " + describe(peek()));
    }
    bool isWord(const char* word) const {
        return peek().kind == Token::Name && sameWord(peek().text, word);
    }
    bool isPunct(const char* p) const { return peek().kind == Token::Punct && peek().text == p; }
    void comma() {
        if (!isPunct(",")) expected("','");
        take();
    }
    std::string string(const char* what) {
        if (peek().kind != Token::String) expected(what);
        return take().text;
    }

    // Names and numbers joined by | + - &, with NOT clearing the flags that follow it from
    // what the statement has so far (its defaults included), as the platform's compiler does.
    std::uint32_t expression(std::uint32_t start) {
        std::uint32_t value = start;
        // The first term is ORed into `start`. There is no precedence after that: operators apply
        // left to right to everything gathered so far, so 1 | 2 + 1 from 0 gives 3 + 1 = 4.
        char op = '|';
        for (;;) {
            bool negate = false;
            if (isWord("NOT")) {
                take();
                negate = true;
            }
            std::uint32_t term = unary();
            // NOT overrides the operator before it and covers one term only: in NOT WS_TABSTOP |
            // WS_GROUP the first flag is cleared and the second set. Parentheses make it cover
            // several.
            if (negate) {
                value &= ~term;
            } else if (op == '|') {
                value |= term;
            } else if (op == '+') {
                value += term;
            } else if (op == '-') {
                value -= term;
            } else {
                value &= term;
            }
            if (isPunct("|") || isPunct("+") || isPunct("-") || isPunct("&")) {
                op = take().text[0];
            } else {
                return value;
            }
        }
    }

    // Prefix operators bind tighter than the joining ones. Arithmetic is modulo 2^32, so -1
    // becomes 0xFFFFFFFF and turns back into -1 where a caller casts to a signed type.
    std::uint32_t unary() {
        if (isPunct("-")) {
            take();
            return 0u - unary();
        }
        if (isPunct("~")) {
            take();
            return ~unary();
        }
        if (isPunct("(")) {
            take();
            // Parentheses start again from 0, so a NOT inside them cannot reach the statement's
            // defaults: (NOT WS_TABSTOP) is 0 and changes nothing when ORed in.
            std::uint32_t v = expression(0);
            if (!isPunct(")")) expected("')'");
            take();
            return v;
        }
        if (peek().kind == Token::Number) return take().number;
        // NOT is kept out of the name lookup because expression() handles it; in a place such as
        // after a minus sign it gets the general error below.
        if (peek().kind == Token::Name && !isWord("NOT")) {
            if (auto v = builtinName(peek().text)) {
                take();
                return *v;
            }
            failAt(
                peek().file, peek().line,
                "expected a number or a defined name, found '" + peek().text + "' (not defined)");
        }
        expected("a number or a name");
    }

    int coordinate() {
        // Kept before the expression is read, so that a range error points at its first token and
        // not at what follows it.
        const Token& t = peek();
        std::int32_t v = static_cast<std::int32_t>(expression(0));
        // The limits are those of a signed 16-bit number: -1 passes, 65535 does not.
        if (v < -32768 || v > 32767)
            failAt(t.file, t.line, "expected a value between -32768 and 32767");
        return v;
    }

    int identifier() {
        const Token& t = peek();
        std::int32_t v = static_cast<std::int32_t>(expression(0));
        // Accepts both the signed and unsigned 16-bit readings. Nothing is folded, so -1 and 65535
        // remain different identifiers in comparisons.
        if (v < -32768 || v > 65535)
            failAt(t.file, t.line, "expected an identifier between -32768 and 65535");
        return v;
    }

    // Takes exactly four values and leaves a comma after the last one for the caller, which uses
    // it to detect optional fields.
    void rectangle(int& x, int& y, int& cx, int& cy) {
        x = coordinate();
        comma();
        y = coordinate();
        comma();
        cx = coordinate();
        comma();
        cy = coordinate();
    }

    void statement() {
        if (isWord("LANGUAGE")) {
            language();
            return;
        }
        if (peek().kind != Token::Number && peek().kind != Token::Name && !isPunct("(") &&
            !isPunct("-"))
            expected("a resource identifier or LANGUAGE");
        const Token& first = peek();
        // An undefined name is caught here to say that a resource identifier is wanted; unary()
        // would reject it too, with a more general message.
        if (first.kind == Token::Name && !builtinName(first.text))
            failAt(
                first.file, first.line,
                "expected a numeric resource identifier, found '" + first.text + "' (not defined)");
        // The expression ends by itself at the keyword, since ICON or DIALOGEX is not a joining
        // operator.
        int id = identifier();
        if (isWord("ICON")) {
            take();
            icon(id, first);
        } else if (isWord("DIALOGEX")) {
            take();
            dialog(id, first);
        } else {
            expected("ICON or DIALOGEX");
        }
    }

    // Both values are checked for syntax and dropped; the language is not kept in the result.
    void language() {
        take();
        expression(0);
        comma();
        expression(0);
    }

    void icon(int id, const Token& at) {
        const Token& fileToken = peek();
        std::string name = string("the icon's file name in quotes");
        namespace fs = std::filesystem;
        // A relative name is resolved against the folder of the file that holds the statement,
        // which may be an included one, not against the working directory. An absolute name
        // replaces that folder.
        fs::path path = fs::path(fileToken.file).parent_path() / name;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            failAt(fileToken.file, fileToken.line,
                   "expected a readable icon file: " + path.string());
        ScriptIcon icon;
        icon.id = id;
        // The bytes are stored as they are, without checking the icon format; an empty file gives
        // empty data.
        icon.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Identifiers must be unique among icons only; a dialog may use the same number, as
        // dialog() searches its own list.
        for (const ScriptIcon& other : script_.icons) {
            if (other.id == id)
                failAt(at.file, at.line, "expected an icon identifier not used before");
        }
        script_.icons.push_back(std::move(icon));
        script_.filesRead.push_back(fs::absolute(path).lexically_normal().string());
    }

    // Reads the position, then the optional statements in any order up to the opening BEGIN or
    // brace, then controls up to the matching end. The dialog joins script_ only once it is
    // complete.
    void dialog(int id, const Token& at) {
        for (const ScriptDialog& other : script_.dialogs) {
            if (other.id == id)
                failAt(at.file, at.line, "expected a dialog identifier not used before");
        }
        ScriptDialog d;
        d.id = id;
        rectangle(d.x, d.y, d.cx, d.cy);
        if (isPunct(",")) {  // help identifier
            take();
            expression(0);
        }
        // Without STYLE a dialog is a bordered pop-up with a system menu.
        d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
        bool hasCaption = false;
        bool hasFont = false;
        for (;;) {
            if (isWord("STYLE")) {
                take();
                // Starts from 0, so STYLE replaces the default style as a whole, and a second
                // STYLE replaces the first.
                d.style = expression(0);
            } else if (isWord("EXSTYLE")) {
                take();
                d.exStyle = expression(0);
            } else if (isWord("CAPTION")) {
                take();
                d.caption = string("the caption in quotes");
                hasCaption = true;
            } else if (isWord("FONT")) {
                take();
                font(d);
                hasFont = true;
            } else if (isWord("LANGUAGE")) {
                language();
            } else if (isWord("BEGIN") || isPunct("{")) {
                break;
            } else {
                expected("STYLE, EXSTYLE, CAPTION, FONT, LANGUAGE or BEGIN");
            }
        }
        // Added after the loop because a STYLE that follows CAPTION or FONT would overwrite the
        // bits. CAPTION then STYLE WS_POPUP gives 0x80000000 | 0x00C00000 = 0x80C00000.
        if (hasCaption) d.style |= WS_CAPTION;
        if (hasFont) d.style |= DS_SETFONT;
        // Must be read before the opening token is taken; it decides the closing one, so a brace
        // cannot be closed by END nor BEGIN by a brace.
        bool braces = isPunct("{");
        take();
        for (;;) {
            if (braces ? isPunct("}") : isWord("END")) {
                take();
                break;
            }
            // Names the missing end of the block; without this test control() would fail at the
            // same place asking for a control statement.
            if (peek().kind == Token::End) expected(braces ? "'}'" : "END");
            d.controls.push_back(control());
        }
        script_.dialogs.push_back(std::move(d));
    }

    // Size and face are required. Weight, italic and charset may be left off from the right, and
    // those missing keep the defaults of ScriptDialog.
    void font(ScriptDialog& d) {
        d.fontPointSize = coordinate();
        comma();
        d.fontFace = string("the font's name in quotes");
        if (!isPunct(",")) return;
        take();
        d.fontWeight = coordinate();
        if (!isPunct(",")) return;
        take();
        d.fontItalic = coordinate() != 0;
        if (!isPunct(",")) return;
        take();
        d.fontCharset = coordinate();
    }

    // The class may be quoted or bare, in any letter case. The token is taken only on a match, so
    // the error still points at it.
    ControlClass className() {
        std::string name;
        if (peek().kind == Token::String || peek().kind == Token::Name) {
            name = peek().text;
        } else {
            expected("a control class");
        }
        const std::pair<const char*, ControlClass> classes[] = {
            {"BUTTON", ControlClass::Button},
            {"EDIT", ControlClass::Edit},
            {"STATIC", ControlClass::Static},
            {"LISTBOX", ControlClass::ListBox},
        };
        for (const auto& [word, cls] : classes) {
            if (sameWord(name, word)) {
                take();
                return cls;
            }
        }
        expected("a control class: \"Button\", \"Edit\", \"Static\" or \"ListBox\"");
    }

    ScriptControl control() {
        ScriptControl c;
        if (isWord("CONTROL")) {
            take();
            c.text = string("the control's text in quotes");
            comma();
            c.id = identifier();
            comma();
            c.controlClass = className();
            comma();
            // The style is required here and gets no class defaults: a CONTROL button has
            // WS_TABSTOP only if the script names it.
            c.style = expression(WS_CHILD | WS_VISIBLE);
            comma();
            rectangle(c.x, c.y, c.cx, c.cy);
            optionalExStyle(c);
            return c;
        }
        const ControlStatement* s = nullptr;
        for (const ControlStatement& candidate : kStatements) {
            if (isWord(candidate.keyword)) s = &candidate;
        }
        if (s == nullptr)
            expected(
                "a control statement (CONTROL, LTEXT, EDITTEXT, PUSHBUTTON, GROUPBOX, LISTBOX) or "
                "END");
        take();
        c.controlClass = s->controlClass;
        if (s->hasText) {
            c.text = string("the control's text in quotes");
            comma();
        }
        c.id = identifier();
        comma();
        rectangle(c.x, c.y, c.cx, c.cy);
        c.style = WS_CHILD | WS_VISIBLE | s->defaultStyle;
        if (isPunct(",")) {
            take();
            // Continues from the combined defaults: a PUSHBUTTON starts at 0x50010000, and NOT
            // WS_TABSTOP leaves 0x50000000.
            c.style = expression(c.style);
            optionalExStyle(c);
        }
        return c;
    }

    void optionalExStyle(ScriptControl& c) {
        if (!isPunct(",")) return;
        take();
        // There are no default extended styles, so this starts from 0; the help identifier after
        // it is read and dropped.
        c.exStyle = expression(0);
        if (isPunct(",")) {  // help identifier
            take();
            expression(0);
        }
    }
};

}  // namespace

// Turns a ScriptError from the lexer or parser into a result with `ok` false and an empty script.
// Other exceptions, such as running out of memory, pass through to the caller.
CompileResult compileResourceScript(const std::string& path) {
    CompileResult result;
    try {
        result.script = Parser(lexResourceScript(path)).run();
        result.ok = true;
    } catch (const ScriptError& e) {
        result.error = e.what();
    }
    return result;
}

}  // namespace platform::rc
