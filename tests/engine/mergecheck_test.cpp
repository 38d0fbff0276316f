// Whether a merged record line carries each line it was made from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mergecheck.h"
#include "engine/records.h"
#include "tests/support/testsupport.h"

namespace {

using common::MergeCarriesLine;

// A record line from its fields 0, 1, 2 ... (missing ones empty up to 10).
std::string Line(std::vector<std::string> fields)
{
    // Pads short lists and never cuts long ones: two fields grow to 11, while the 13 fields of the
    // "empty field 11" case stay 13. A plain resize to 11 would drop field 11 and the cases about
    // it would test nothing. The explicit size_t is needed because size() and the literal 11
    // differ in type, so std::max could not deduce one.
    fields.resize(std::max<size_t>(fields.size(), 11));
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        // The separator goes before each field but the first, so 11 fields give 10 separators and
        // the line does not end in an extra, empty field.
        if (i)
            out += common::FieldSep;
        out += fields[i];
    }
    return out;
}

// Fields 0, 1, 2, then field 8 (synonyms) and field 10 (translations).
std::string Rec(const std::string& head, const std::string& type, const std::string& cats,
                const std::string& syn = "", const std::string& trans = "")
{
    // The position in this list is the field number, so syn must stay at index 8 and trans at
    // index 10. Cases that fill fields 3 to 7, 9 or 11 call Line directly.
    return Line({head, type, cats, "", "", "", "", "", syn, "", trans});
}

// The check runs one way: the merged line may hold more than the source, but not less. Merged
// synonyms "b^c^d" carry the source's "d^^b", whatever the order and despite the blank item.
TEST(MergeCheck, ItemsOfTheSourceInTheMergedLine)
{
    struct Case {
        const char* name;
        std::string merged;
        // Usually built by Line or Rec, which pad to 11 fields; the last case passes a bare "a" to
        // cover a line with no separator at all.
        std::string source;
        bool carried;
    };
    // Most cases differ from a carried line in one item, so a failure points at one rule. Type
    // "01" equals "1" by value, yet 300 must not pass as 44, which is what 300 leaves in eight
    // bits (300 - 256). Translations are bound to their group: "##y" has y in the second group, as
    // "#x#y" does, while "#y" has it in the first, where the merged line holds x.
    const Case cases[] = {
        {"the same line", Rec("bank", "1", "3", "shore", "#oever"), Rec("bank", "1", "3", "shore", "#oever"), true},
        {"a merge as the loader writes it", Rec("bank", "1", "3^5", "edge^shore", "#kant^oever"),
         Rec("bank", "1", "5^3", "shore", "#oever"), true},
        // Field 0.
        {"word in another case", Rec("Bank", "1", ""), Rec("bank", "1", ""), false},
        {"variant kept", Rec("bank^river", "1", ""), Rec("bank^river", "1", ""), true},
        {"variant lost", Rec("bank", "1", ""), Rec("bank^river", "1", ""), false},
        {"mark lost", Rec("bank", "1", ""), Rec("bank#1", "1", ""), false},
        {"mark after a variant lost", Rec("bank^river", "1", ""), Rec("bank^river#1", "1", ""), false},
        {"mark kept", Rec("bank#1", "1", ""), Rec("bank#1", "1", ""), true},
        // Numbers compare by value; 0 carries nothing.
        {"type written otherwise", Rec("a", "1", ""), Rec("a", "01", ""), true},
        {"type 0", Rec("a", "2", ""), Rec("a", "0", ""), true},
        {"level lost", Line({"a", "1", "", "", "", "", "", ""}), Line({"a", "1", "", "", "", "", "", "3"}), false},
        {"level kept", Line({"a", "1", "", "", "", "", "", "3"}), Line({"a", "1", "", "", "", "", "", "$3"}), true},
        {"gender lost", Line({"a", "1", "", ""}), Line({"a", "1", "", "2"}), false},
        {"auxiliary of 300 kept only as 44", Line({"a", "1", "", "", "44"}), Line({"a", "1", "", "", "300"}),
         false},
        {"category 0 and blank places", Rec("a", "1", "5"), Rec("a", "1", "0^^5"), true},
        {"sixth category lost", Rec("a", "1", "1^2^3^4^5"), Rec("a", "1", "1^2^3^4^5^6"), false},
        {"category lost", Rec("a", "1", "3"), Rec("a", "1", "3^4"), false},
        // Texts.
        {"past tense kept", Line({"go", "2", "", "", "", "went"}), Line({"go", "2", "", "", "", "went"}), true},
        {"past tense replaced", Line({"go", "2", "", "", "", "goed"}), Line({"go", "2", "", "", "", "went"}),
         false},
        {"blank past participle", Line({"go", "2", "", "", "", "", ""}), Line({"go", "2", "", "", "", "", " "}),
         true},
        // Lists, in any order; blank items carry nothing.
        {"synonyms among more", Rec("a", "1", "", "b^c^d"), Rec("a", "1", "", "d^^b"), true},
        {"synonym lost", Rec("a", "1", "", "b^c"), Rec("a", "1", "", "b^e"), false},
        {"synonym in another case", Rec("a", "1", "", "Haus"), Rec("a", "1", "", "haus"), false},
        {"antonym lost", Line({"a", "1", "", "", "", "", "", "", "", "z"}),
         Line({"a", "1", "", "", "", "", "", "", "", "y"}), false},
        {"translation after an empty item lost", Rec("a", "1", "", "", "#x"), Rec("a", "1", "", "", "#x^^y"),
         false},
        {"translation in its group", Rec("a", "1", "", "", "#x#y"), Rec("a", "1", "", "", "##y"), true},
        {"translation in another group", Rec("a", "1", "", "", "#x#y"), Rec("a", "1", "", "", "#y"), false},
        {"ninth group lost", Rec("a", "1", "", "", "#x#######"), Rec("a", "1", "", "", "########z"), false},
        // Beyond field 10.
        {"field 11 lost", Line({"a", "1", "", "", "", "", "", "", "", "", "", ""}),
         Line({"a", "1", "", "", "", "", "", "", "", "", "", "note"}), false},
        {"empty field 11", Line({"a", "1"}), Line({"a", "1", "", "", "", "", "", "", "", "", "", "", ""}), true},
        {"a line without separators", Rec("a", "", ""), "a", true},
    };
    // EXPECT lets the remaining cases run after a failure, and the name and both lines are printed
    // to tell which case it was.
    for (const Case& c : cases)
        EXPECT_EQ(MergeCarriesLine(c.merged, c.source), c.carried)
            << c.name << "\n merged " << testsupport::Show(c.merged) << "\n source "
            << testsupport::Show(c.source);
}

} // namespace
