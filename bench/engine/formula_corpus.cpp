/*
 * Supplies the benchmark's inputs: ordinary formulas paired with a muparser spelling, the x texts
 * of one trace, and large or awkward formulas meant to be slow. The typical formulas and x texts
 * are built on first use and then handed out by reference, so a timed loop can ask for them
 * without rebuilding them; the adversarial list is built anew on each call. Long formulas come
 * from two helpers, one repeating a piece a given number of times and one repeating it up to a
 * size limit, or from literal byte strings. An x text reaches the engine only through the global
 * value text, which must be set before the evaluation that reads it.
 */
#include "bench/engine/formula_corpus.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/name_substitution.h"

namespace {

// The count is exact and nothing limits the result's length, so a caller must choose it to suit
// the formula field's 1023 bytes. For example, 511 opening brackets, a "1" and 511 closing ones
// come to exactly 1023, and 204 times "sin(" with "1" and 204 closing brackets comes to 816 + 1 +
// 204 = 1021.
std::string repeat(const std::string& piece, std::size_t times) {
    // Starts empty, so a count of zero gives an empty string and not one copy of the piece.
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Repeats `piece` for as long as the text stays within the formula field's 1023 bytes.
std::string fill(const std::string& head, const std::string& piece, const std::string& tail) {
    // The loop below counts the tail before it is added, so the finished text still fits. Only
    // whole pieces go in, which can leave a few bytes unused: head "1" with a ten-byte piece takes
    // 102 copies and stops at 1021, since one more would make 1031. The piece must not be empty,
    // because the size would then never grow and the loop would not end. A head and tail that are
    // already too long together come back unshortened, with no piece between them.
    std::string out = head;
    while (out.size() + piece.size() + tail.size() <= 1023) out += piece;
    // The tail goes on last and exactly once, in the room that the loop kept for it. With an empty
    // tail, as in the calls below, the text simply ends after the last whole piece: "e" with "*e"
    // repeated 511 times fills all 1023 bytes.
    return out + tail;
}

// Used four times in a row: a copy ends in "2" and the next begins with "1", so each seam reads
// "21" and no separator stands between the copies. In this and the longer constants below, a hex
// escape takes in all hex digits that follow it, so a literal has to be closed and reopened where
// the next byte is a digit or a letter from a to f. Joining such pieces into one literal would
// change the bytes. The constants become strings through a plain char pointer, so a zero byte
// inside one would cut it short.
constexpr const char* FUZZER_FOUND =
    "1!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 "
    "!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w*!!!!2";
// A later find of the same family, with groups around x and commas throughout, as typed.
constexpr const char* FUZZER_FOUND_WITH_GROUPS =
    "1!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^@deg^^^+\n1!!!!^+^^8 inx^d^^^+\n1!!!!^+^^8 inx^d"
    "\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w*!!!!21!!!-1.==20ln\n(x)*x+120ln\n(x)*x+1x^deg^^^+"
    "\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!!^+^^8 inx\x9c\x98"
    "==^^^^,^^w2 !1&6+8 !!!!!\xe6\nsi\xc0|||!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^"
    "w1 !deg^^^^e^^^^,^w*!!!!21!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d"
    "\x9c\x98=mod=^^^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^w*!!!!2"
    "1!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^,^^w1 !deg^^^^e^^^^,^w*!!!!10!!!!!!!! x^!!!^+^^8 in"
    "x^d\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !"
    "deg^^^^eX^^^,^w*!!!!21!!!!!!!!!!!deg^^!!!!!!!!!!!!!!!!!!deg^^!!!!!!^^,^w*!!!!21!!!!!!!"
    "!!!!deg^^!!!!!!!!!!!!!!! x^deg^^^div!rAn^+^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!!";

// Another find of the family: more lines, more commas, and an x whose value reads 0.
constexpr const char* FUZZER_FOUND_PAST_COMMAS =
    "sinx+0os10\n1!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^"
    ",^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w*!"
    "!!!2,?1!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^^+^^8 "
    "inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w*!!!!21!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^deg^"
    "^^+\n1!^!!!+^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d"
    "\x9c\x98==,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^"
    "e^^^^,^w*!!!!21!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^de^^^g+\n0!!!!^+^^8 inx^d\x9c\x98==^^"
    "^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w"
    "*!!!!21!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 "
    "!1&6+8 !!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w*!!!!2";

// A function group holding such chains, with commas: its name is skipped at index 0.
constexpr const char* FUZZER_FOUND_FUNCTION_GROUP =
    "\x98\x91(\ntg(!deg^^!!!!!!!!!!!!!!! x^deg^^^+\n1!!!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^de"
    "g^^^+\n1!^!!!+^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d"
    "\x9c\x98==,^^w1 !1&6+8 !!!!!!! x^def^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^"
    "e^^^^,^w*!!!!21!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^de^^^g+\n0!!!!^+^^8 inx^d\x9c\x98==^^"
    "^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w"
    "*!!!!21!!!!!!!!!!!dsinx+s1o,2\xb3"
    "eg^^!!!!!!!!!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!!! x^de"
    "g^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !de!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 !"
    "!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w*!!!!21!!!!!!!!1"
    "&6+8 !!!!!!! x^deg^^^+\n1!!!!^++^^8 inx^d\x9c\x98==^^^^,^1)+a^\xff\xff\xff\xff\xff\xff"
    "\xff\xff\xff\xff\x03\xf8x^w*!!!!21!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x-0?0\nln(\nt*(0)+ct"
    "g(0)+arcc(1x)2eg^^^+\n1inctg(0)+arc^x()x21c-000\n800\n80)+os(2)n(x)2^x8 inx^||\x98==^^"
    "^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1inctg(0)+arc^x()x21c-000\n80)+exp(0)+arcclos(2)n(x)"
    "C2^x";

// Found by climbing from the chain rows below, mutating and keeping the slowest: a chain whose
// steps each write a number text of six decimals, broken by a prefix function and stray bytes,
// so that no bound tells the flag of the skipped name's argument.
constexpr const char* HILL_CLIMBED_CHAIN =
    "sin1050*1.1*1.1*1|round1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.*"
    "1*1.1*1.1*1.1*1*1.1e*1.1*1.1*1.1*1.1*1.1e1.1*1/.1*1.1*1.1*1.1*1.1*1.1*1.19*1.1*1.1*1.1*1"
    ".1*1.1*1.1*1.1*1.1*1.1*1*1.1*1.1*1.1*1.1*1.1*1.e1*1.1*1.1*11*1.1*.1*1.1*1.1*1.1*1.1*1*1."
    "N*1.1*1.1*1.1*1.1*1\x8c"
    "1*1.1*1.1*1.e1*1.1*1.1*1.1\xf5"
    "11*1.1.1*1.1*1.1*1.1*1.1*1.1*1."
    "1*1.1*1.*1.1*1.1*1.1*1.1*1.1*1.x1*1.1*1.1*1*1.1*.1.1*1.1*1.1*1.2*1.1*1.1*1.1*1.1*1.1*1.1"
    ".1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*11*1.1*1.e*1.1*1.6*1.1*1.1*1/1*1.e1*1.1*1.1*1.1*1.1*1.1*1"
    ".1*1.1*1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*11*.1*1.1*1.1*1.9*1.1*1.1*1*1.1.1*1.1*1"
    ".*1.1*1.11.1*1c1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1"
    "\x9d"
    "1*1.*1.1*1.1*1.1*1.1*1.1*1.1*1.1.*1.1*1.1*1.1*1*1.1*1.1*1.1*1.1*1.1*1.\xfb*1.1*1.1"
    "*1\xef"
    "1*1.P*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1..*.1*1.1 *"
    "1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.1*1.d*1.1*1.1*1.1*1.1*1.11xe1*.1.1*1.1*1.1*1.1*1\xf2"
    "1*1.1*1.1*1.1*11.*1.1*1.1*1.1*1.1*1.1*1.1*1.e*1.1*1.**1\x8a"
    "1*1+/1*1.1*1.1,\n";
// Found by climbing from the fuzzer's seeds the same way.
constexpr const char* HILL_CLIMBED_SEED =
    "1\xef\x90]arccosdcslnarccos(1,VV\xa4?!!VV!V-V==VVV0\n21tg!exp!tg!!!!!de_!!!1\xa1!\n!!!!"
    "\xc6x^d\xe1g^^sinP+\n1!!!!!=+^8 inx^\x9c\x98"
    "d\x9c\x98^w==1 !1&6+8 !P!!!!P.mod^g.^^+\n1"
    "!!!+^8 i1x^d^^y!Te!^+^ in|^d\x9c"
    "a=\xb4\xb4\xb4"
    "1!1 !lncosder!!!2/^^8 ^^^^e^^^^\x18!ct"
    "g!!!2\xdf^m\x9e\x98=^^1!!G!!!!!=1!!=\xb5\xeb!!!2+^^8 \xd5==de6+8r!!t!!!! w*!!!!!!!\xd3!!"
    "|=!!!!! ^^.+\n1!!!!^+^^nx^dP\x98==^=^^^^^^+^^8\xb4|\xb4\xb4"
    "1\xc1\xb4=9\xb4VV\xb4\xec"
    "deg1\xb4\xb4\xb4\xb4\xb4\xb4\xb4^w1 !^\xb4\xb4\xb4\xb4ln!!\xb4\xb4\xb4^dl^^^V^^^^e1^21!!"
    "!!!!ar!!deglr^!!!\x95-!!~1.01! \xf2^deg/^^+!1!!=^!9!!!!!!2+^^8 inx^d\x9c\x98==^^^^\xa2^g"
    "^^^^w1 !\xf7\xf9"
    "9^^=^^^^r!!+^^8 !!r!!\xa4!- x^de|\n1!!|g\xe3^^+\n1deg\x1e!!aYe.!VVVVV!"
    "!^+^^8 inx^d^w1!}!1==&6~\x9c\x82==^g^abs^w1 !!^^8  1i\xb6x^d^w!!=\xb5\xeb!!!2+^^8 \xd5^^"
    "=^^^^rad\xf0! !d&6+^8!!!!?wVVactg21 !1\x9dR+8 !|!!\x18"
    "1!!!?m.\xb8!!!!!\xb5x^d10^300^^d"
    "^\xd8\"^^c\n1=!!! !=!!rad ^+^^8 iD2ssina^^ln+\n1!!~!\xa5^+^inx^d\x9c\x98==^^^^{^^w1 !\\b"
    "^*deg^^^^8^^e^!!^&&^^^=0^300^^^^^^r!2!!!!!|*!!*!d!!!!!&^^&&^=^!m&&!!!x\x9a^de^^^g+\n&!!!"
    "!!^+!\x15"
    "0^^8^^^dr!a==^^w1 !!!de^^^gs\n&!?!\xd1x^de\xee^9^^+\xad"
    "1!!!!^+^^ 1P\xce"
    "1."
    "01g^^^^e1^^^^Q\x9c\x98==^^^^~\xf0^i*^\xb4\xb4\xb4~\xb4\xb4\xb4^g^^^+=^!9!!!t!!d17^^^^d^^"
    "w1r\x8f ~^\x14"
    "e\x09^!Px^^.^^!!!^^!1^!e^&610^300+?8 !!!0^wqV2\x13&&6+8 !!!!!!!cx^^^^|^w"
    "*!!!)";

// A later find of the family with a long list of ones: every "^" step makes the skipped names
// meet their lists again, of which only the pieces the step changed are new.
constexpr const char* FUZZER_FOUND_LONG_LIST =
    "sinx+0os10\n1!!!0\n1!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98="
    "=^^^^,^^^^!!!!!!!!!!!!!!!w1 arcsin!1&6+x8 !!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98="
    "=^^^^,^^w1 !deg^^^^e^^^^,^w*!!!!21,1,1,1,1,2,1,1,1,1,1,1,1,2,1,1,1,1,1,1,1,1,1,1,1,1,1"
    ",1,1,1,1,1,1,11,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1^,1,1,1,1,1,1,1,1,1,1,1"
    ",1,1,1,1,1,1,1,1,1,1,1,1,1Pi,1,1,1,1,1,1,1,1,1,1,1,,1,11,,11,1,1,1,1,1,1,1,1,1,1,1,1,1"
    ",1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,11!!!!!!!!!!!deg^^!!!!!!!!!"
    "!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!!^"
    "+^^8 inx^d\x9c\x98==^^^^,^1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+"
    "\n1!!!!^+^^"
    "8Ei\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
    "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
    "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
    "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xffn"
    "x^"
    "d\x9c\x98\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed"
    "\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed\xed"
    "\xed\xed="
    "=^^^^,^^w1 !deg^^^^e^^^^,";

// Kept by the fuzzer for the flat stage, which the batch protocol lets anyone call on raw text:
// chains of skipped names whose lists hold brackets that do not balance.
// 949 bytes
constexpr const char* NOTED_FACTORIAL_LISTS =
    "1!!!!^+^^8 inx^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!!^+^^^d\x9c\x98="
    "=^^^^,^^w1 !deg^^^^e^^^^,^w*!!!!21!!!!!!!+^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!\xe6\n"
    "si\xc0|||!! "
    "x^deg^^^+\n1!!!"
    "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x98\xff\xff\xff\xff\xff"
    "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
    "\xff\xff\xff\xff\xff\xff@"
    "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
    "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
    "\xff\xff\xff\xff\xff\xff\xff\xff!"
    "^+^^8 inx^d\x9c\x98==^^^^,^Vw1 !deg^^^^e^^^^,^w*!!!!21!Pi!!!!!!!!deg^^!!!!!!!!!!!!!!! "
    "x^deg^&6+))))))))))))))))))))))))))))))))))))g^^^^e^^^^,^w*!!!!21!Pi!!!!!!!!deg^^!!!!!"
    "!!!!!!!!!! x^deg^&6+)))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))+))"
    "e005 *2))))))))))))))))))))))))))))))))))))))))))))-))))))))8 !!!!!!!deg^^!!!!!!!!!?!!"
    "!!! x^deg^^^+\n1!!!!^+^^7 inx^d\x9c\x98==^^\xfd^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!!"
    "^+^^8 inx^d\x9c\x98==^^^^,^^w1 "
    "!deg^^^^e^^^^,^w*!!!!21!!!!!!!!!!!deg/^!!!!!!!!!(!\xff\xff\x02\xff\xab~"
    "(2)+"
    "ro\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb"
    "\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb\xfb"
    "\xfb\xfb\xfb^"
    "deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98\x1d=^^^(,^^w0 !deg^^^^e^^^^,^w*!!!!21!!!!!!!!!!!deg\x16^"
    "!!!!!!!!!!!!!!! x^deg^^^+\n1!!!!^+^^8 ";
// 968 bytes
constexpr const char* NOTED_NESTED_SIN_LISTS =
    "sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(si"
    "n(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(exp(sin(sin(sin(sin(sin(sin(sin(sin("
    "sin(sin(sin(sin(sinninsins5insi\n13e]csln(1,VVV(sin(sin(sin(sin(sin(sin(sin(sin(sin(si"
    "n(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin("
    "sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sinninsins5in!!!!!! csln(1,VVVVVVVVVVVVVVV"
    "hVVVVVVVVVVVVVVVVVVVVVVVVVVVV0\n1!!!!!!!!!!!deg^^!!!!!!!!\xa1!!!!!! x^deg^^^+\n1!!!!^+"
    "^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98=?=^^^^"
    ",^^w1 !deg^^^^e^^^^VVVVVVVVVVVVhVVVVVVVVVVVVVVVVVVVVVVVVVVVV0\n1!!!!!!!!!!!deg^^!!!!!!"
    "!!\xa1!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n"
    "1!!!!^+^^8 inx^d\x9c\x98=?=^^^^,^^w1 !deg^^^^e^^^^,^w-s\ns)sinsinin*!!!!21!!!!!!!!!\xb5!"
    "!ged^^!!!!!!!!!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^^+^^8))))))))))))))))))"
    "))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))";
// 981 bytes: a later find of the same family by a 30-minute fuzz run, with more skipped names and
// a run of stray letters in their lists.
constexpr const char* FUZZ_FOUND_NESTED_SIN_LISTS =
    "sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(si"
    "n(sin(sin(sin(sin(sin(sin(sin(si\x93(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(s"
    "in(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin"
    "(sin(sin(sin(sin(sin(~sin(s?in(sin(sin(sin(si\xfe\x03sin(sin(sin(sin(sin(sin(sin(sin(s"
    "in(sin(sin(sin(sinsin1,sinsinsinsinsinsinsinsinsinsinsinsinsinsinsinsinsinsinsinsiVVVV"
    "VVVVVVVVhVVVVVVVVVVVVVVVVVVVVVVVVVVVV0\n1!!!!!1.000000==1.000000^^^fffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffs)sinsinin*!!!!21!!!!!!!!!VVVVVVVVVVVVVV"
    "hVVVVVVVVVVVVVVVVVVVVVVVVVVVV0\n1!!!!!!!!!!!deg^^!!!!!!!!ffffffffffffffff-ffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffs)sinsinin*!!!!21!!!!!!!!!\xb5!!deg^^!!!!!!!!!!!"
    "!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^^+^^8))))))))))))))))))\xa9)))))))))\xb5"
    "!!deg^^!!!!!!!!!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^^+^^8)))))))))))))))))"
    ")\xa9)))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))";
// 948 bytes: the same family with the nested groups closed one after another, between runs of
// ")" that other bytes break; noted by a fuzz run once the runs of ")" were taken as one.
constexpr const char* FUZZ_FOUND_CLOSED_SIN_LISTS =
    "sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(-56.000000n(sin(sin(si"
    "n(sin(sin(sin(sinx(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin"
    "(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(s"
    "in(sin(sig^^^+\n0!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w*!!!n(s\x81in(sin("
    "~sin(sin(sig(0)+arcctg(0)+rad(1)+deg(180)in(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(si"
    "n(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin("
    "sin(sin(sin(sin(sig^^^+\n0!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w*!!!n(s"
    "\x81in(sin(~sin(sin(sig(0)+arcctg(0)+rad(1)+deg(180)+exp(1)+arn(sin(sin(^+\n1^e^^^^x)*"
    "x^2eg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^^+^^8))))))))))))))))))))))))))))))))))))))))"
    "))))))))))))))))))))))))))))))))))))))))))))))+exp(1)+arn(sin(sin(^+\n1^e^^^^x)*x^2eg^"
    "^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^^+^^8))))))))))))))))))))))))))))))))))))))))))))))"
    "))))))))))))))))))))))))))))))))))))))))";
// 910 bytes: the same family again, with other bytes after each group's ")" so that no level
// ends where its function's list does; found by a 30-minute fuzz run of the strict fuzz build at
// some 97,000 inputs. The slowest raw text found so far.
constexpr const char* FUZZ_FOUND_SIN_LISTS_CLOSED_APART =
    "sin\xa8+1,2sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(si(sin("
    "sin(sin(sin(sindeg(snis(in(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(-1.23\xff"
    "\xff\x02\xff"
    "400^e d!g^^^e^^^^,^w-s\ns)sinsinin\nsin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(sin(si"
    "n(sin(sin(sin(sin(si(sin(sin(sin(sin(sindeg(snis(in(sin(sin(sin(sin(sin(sin(sin(sin(si"
    "n(sin(sin(sin(-1.23\xff\xff\x02\xff"
    "400^e d!g^^^e^^^^,^w-s\ns)sinsinin*!!!!21!!!!!!!!!\xb5!!deg^^!!!!!!!!!!!!!!! x^deg^^^+"
    "\n1!!!!^+^^8 inx^d\x9c\x98==^^^^^+^^8)))))))*!!!!21!!!!!!!!!\xb5!!deg^^!!!!!!!!!!!!!!!"
    " x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^^+^^8)))))))))).))))))))))))))))))))))))))))"
    "'))))))))))))))))))))))))9^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^"
    "^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^)))))))))))))+2.000000==1.000000^^))))"
    "+1!!!!^+^^8 inx^d\x9c\x98==^^^^^^+N^8\xa0i))).)))))))))))))nx)))))))))))))))')))))))))"
    "))))))))))))))))))^d\x9c\x98==^^^^,^^w\xcf !\t))))))))))))))))))1&6+8 )!!!";
// 880 bytes
constexpr const char* NOTED_SLOWEST_BEFORE =
    "(2)(3^deg^^div^+\n1!!!!^+^\xd8"
    "8 inx^d\x9c\x98==^^*^^,^^w1 !deg^^^^e^^^^!!!^^^^e^^^^"
    ",^w*!!!!21!!!!!!!!!!!deg^^!!!!!!!!!!!!:!!! x^deg^^8 inx^d\x9c\x98==^^^^^+^\n!!!!deg^^!"
    "!!!!!!!!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^1\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+"
    "\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w*!!!!21!!!!!!!!!!!deg)^^!!!!!!!!"
    "!!!!!!! x^deg^^^+\n1!!!!^+^^7# inx^d\x9c\x98==^^^^,^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1!!!"
    "!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w*!!!!2^^w1 !1&6+8 !!!!!!! x^deg^^^+\n1"
    "!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w*!!!!21!!!!!!!!!!!deg)^^!!!!=^^^^,^"
    "^w1 !deg^^^^e^^^^,^w*!!!!21!!!!!!!!!!!deg^^!!!!!!!!!!^8 inx^d\x9c\x98==^^^^,^^w1 !deg^"
    "^^^e^^^^,^w*!!!!21!!!!!!!!!!^^e^^^^!!!^^^^e^^^^,^w*!!!!21!!!!!!!!!!!deg^^!!!!!!!!!!!!!"
    "!! x^deg^^8 inx^d\x9c\x98==^^^^^+^^8 inx^d\x9c\x98==!deg^^!!!!!! !!!! x^deg\\\\((x)iv!"
    "!^+^^8 inx^d\x9c\x98==^^^^,^^w1 \xee"
    "1&6+8 !!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98="
    "=^^^^,^^w1 !d!!)eg^^^^1ee";

}  // namespace

// Each row holds the engine's text first and muparser's second, and both must mean the same
// function or the two timings can't be compared. The spellings differ where the languages do:
// arcsin becomes asin, !(x) becomes fact(x), Pi becomes _pi, and the power after the minus gets
// its own brackets. A null second text, or one that muparser's helper can't build, leaves the row
// without a muparser benchmark. That benchmark keeps only the pointer to the text and reads it
// when it runs, so the text must outlive registration, as string literals do.
const std::vector<TypicalFormula>& typicalFormulas() {
    // A minus at the start of a text (the formula or a function's argument) subtracts from 0, so
    // exp(-x^2) is what a user writes and means here; only after an operator is a minus no sign.
    static const std::vector<TypicalFormula> formulas = {
        {"sin(x)*x^2-3*x+1", "sin(x)*x^2-3*x+1"},
        {"1/x", "1/x"},
        {"ln(x)", "ln(x)"},
        {"abs(x)-2", "abs(x)-2"},
        {"(x+1)/(x-1)", "(x+1)/(x-1)"},
        {"tg(x)", "tg(x)"},
        {"exp(-x^2)", "exp(-(x^2))"},
        {"round(x)", "round(x)"},
        {"x mod 3", "x mod 3"},
        {"2^x", "2^x"},
        {"arcsin(x/10)", "asin(x/10)"},
        {"!(x)", "fact(x)"},
        {"x^3-2*x^2+x-1", "x^3-2*x^2+x-1"},
        {"sin(2*Pi*x/10)+cos(x)", "sin(2*_pi*x/10)+cos(x)"},
    };
    // The reference stays valid until the program ends. The first text of a row is also what its
    // benchmark names are made from, so no two rows should share one.
    return formulas;
}

// The sweeps call this inside their timed loops, so after the first call it must cost no more than
// returning a reference. Registration asks for the size before any benchmark runs, which means the
// texts are already built when timing starts. The muparser benchmark parses these same texts into
// doubles, so both engines work on the same rounded values.
const std::vector<std::string>& tracerXTexts() {
    // The static local is initialised once, on the first call, by a lambda that is called on the
    // spot. This lets the vector be filled by a loop and still be const afterwards.
    static const std::vector<std::string> texts = [] {
        // The number of steps, not of texts: the loop includes both ends, so t runs from 0 to 499
        // and gives 500 texts. Callers take the count from the vector's size and divide by it, so
        // it must not become zero.
        constexpr int WIDTH = 499;
        std::vector<std::string> out;
        for (int t = 0; t <= WIDTH; ++t) {
            // Spreads t evenly over -10 to 10: t = 0 gives -10, t = 1 gives about -9.959920 and t
            // = 499 gives 10. The literal 20.0 makes the division a floating-point one; with
            // integers the quotient would be cut to a whole number. No step lands on zero, which
            // would need t = 249.5. The nearest are t = 249 and t = 250, at about -0.020040 and
            // 0.020040, so 1/x is never evaluated at 0, while ln(x) meets 250 negative values and
            // 250 positive ones.
            const double x = (20.0 * t) / WIDTH - 10.0;
            // The longest text is "-10.000000", ten characters and a terminator, so 64 bytes leave
            // ample room.
            char text[64];
            // "%f" writes six decimals, so the engine gets the rounded text and not the exact
            // double. Steps of about 0.04 are far wider than that rounding, so no two texts come
            // out the same.
            std::snprintf(text, sizeof text, "%f", x);
            // Makes a string of its own from the characters, so the buffer can be written again in
            // the next round.
            out.push_back(text);
        }
        return out;
    }();
    return texts;
}

// A row gives its name, formula and x text, and optionally a flag for the flat stage. With the
// flag set, registration passes the formula straight to that stage and never uses the x text,
// which is why those rows leave it empty; without it, the x text is set before every evaluation.
// The list is returned by value, so a caller has to copy what it keeps, as registration does when
// its benchmarks capture the formula and x text.
std::vector<AdversarialFormula> adversarialFormulas() {
    // The counts are chosen to come close to 1023 bytes or meet it. The function with 1018 commas
    // has 1019 empty arguments and 4 + 1018 + 1 = 1023 bytes. The skipped names take 170 * 3 = 510
    // bytes, then one bracket, 255 * 2 = 510 for the list and two to close it, again 1023. Some
    // rows put the size in the x text instead: "x+x" is three bytes, but with a value of 1023
    // bytes written out twice it would need 2047. Changing a piece's length means working out its
    // count again.
    return {
        {"511 nested groups", repeat("(", 511) + "1" + repeat(")", 511), "0"},
        {"500 operators", "1" + repeat("+1", 500), "0"},
        {"500 mixed operators", fill("1", "*2-1/1+1^1", ""), "0"},
        {"comparisons and logic", fill("1", "==1&&1||0!=1", ""), "0"},
        {"one function, 1019 arguments", "sin(" + repeat(",", 1018) + ")", "0"},
        {"nested functions", repeat("sin(", 204) + "1" + repeat(")", 204), "0"},
        {"nested functions with commas", repeat("sin(", 204) + "1,2" + repeat(")", 204), "0"},
        {"long unknown name", repeat("q", 1023), "0"},
        {"almost function names", fill("", "arcsi", ""), "0"},
        {"repeated unapplied functions", fill("", "sin(1,2)", ""), "0"},
        {"skipped names, long argument list", repeat("sin", 170) + "(" + repeat("1,", 255) + "1)",
         "0"},
        // An argument list without brackets runs to the end of the text; once the first name
        // fails its count, every later name is skipped after evaluating the rest again.
        {"skipped names running to the end", fill("sin1,2", "sin", ""), "0"},
        {"applied names running to the end", fill("sin(1,2)", "sin", ""), "0"},
        {"many constants", fill("Pi", "+Pi", ""), "0"},
        {"many short constants", fill("e", "*e", ""), "0"},
        {"constants that fit", repeat("Pi+", 112) + "e", "0"},
        {"many variables", fill("x", "*x", ""), "-1.000000"},
        {"value text to capacity", "x", repeat("(", 510) + "1" + repeat(")", 510)},
        {"value text past capacity", "x+x", repeat("1+", 511) + "1"},
        {"value text naming x", "x+x*x", "x*x+x"},
        {"long number texts", fill("10^300", "+10^300", ""), "0"},
        {"juxtaposed groups", fill("", "(1)", ""), "0"},
        // After each step of the chain the skipped name's argument, which begins inside the
        // running value's text, is a new chain: only its flag matters.
        {"chain in a skipped name's list", "sin10" + repeat("*1.1", 252) + ",1", "0"},
        {"the same inside a long value", "sin10^250" + repeat("*1.1", 190) + ",1", "0"},
        {"hill-climbed chain", HILL_CLIMBED_CHAIN, "0"},
        {"hill-climbed fuzzer seed", HILL_CLIMBED_SEED, ""},
        // Found by the fuzzer: chains of "!" and "^" whose argument lists run to the end.
        {"fuzzer-found ! and ^ chains", repeat(FUZZER_FOUND, 4), "0"},
        {"fuzzer-found chains with groups", FUZZER_FOUND_WITH_GROUPS, "0"},
        {"fuzzer-found function group", FUZZER_FOUND_FUNCTION_GROUP, "-000"},
        {"fuzzer-found chains past commas", FUZZER_FOUND_PAST_COMMAS, "\xbe"},
        {"fuzzer-found long list", FUZZER_FOUND_LONG_LIST, "\xbe"},
        {"flat stage: noted factorial lists", NOTED_FACTORIAL_LISTS, "", true},
        {"flat stage: noted nested sin lists", NOTED_NESTED_SIN_LISTS, "", true},
        {"flat stage: fuzz-found nested sin lists", FUZZ_FOUND_NESTED_SIN_LISTS, "", true},
        {"flat stage: fuzz-found closed sin lists", FUZZ_FOUND_CLOSED_SIN_LISTS, "", true},
        {"flat stage: fuzz-found sin lists closed apart", FUZZ_FOUND_SIN_LISTS_CLOSED_APART, "",
         true},
        {"flat stage: noted, slowest before", NOTED_SLOWEST_BEFORE, "", true},
    };
}

// Replaces the value text that the engine reads for the variable, whose name main sets to "x" once
// at the start. The text is global state and stays until the next call, so evaluating at another x
// without calling this first would use the old value. The call is part of each timed evaluation,
// so its copy counts in the measured time.
void setValueText(const std::string& text) {
    // Keeps one byte back for the terminator, so a text that is too long loses its end without any
    // notice. The limit comes from sizeof, which gives the capacity only because the target is an
    // array; for a pointer it would give the pointer's own size.
    const std::size_t length = std::min(text.size(), sizeof g_varValueText - 1);
    // Copies just the text's bytes and leaves the rest of the buffer as it was. An empty text
    // copies nothing, which is valid, and the next line then makes the value text empty.
    std::memcpy(g_varValueText, text.data(), length);
    // Needed because the buffer still holds the previous text. When the sweep goes from
    // "-10.000000" to the shorter "-9.959920", nine characters are copied and index 9 still holds
    // the old "0"; without the terminator there, the text would read "-9.9599200".
    g_varValueText[length] = '\0';
}
