// A record line through the line routines: split, parsed into a slot, its
// head read, its keys made, composed again. Input: one byte choosing the
// language (1 + byte % 8), then the line.
//
// Properties: the fields joined again give the line; the head agrees with
// the full parse; a composed line parses again, has a record key and
// composes to itself.

#include <cstdint>
#include <string>

#include "engine/common.h"
#include "tests/fuzz/fuzzsupport.h"

using namespace common;

namespace {

void CheckSplit(const std::string& line)
{
    constexpr int high = 10;
    std::string fields[high + 1];
    SplitFields(line, FieldSep, fields, high);
    std::string_view views[high + 1];
    SplitFieldViews(line, FieldSep, views, high);
    std::string joined;
    for (int i = 0; i <= high; ++i) {
        FUZZ_CHECK(views[i] == fields[i], "field " + std::to_string(i) + " as view and as copy");
        if (i > 0)
            joined += FieldSep;
        joined += fields[i];
    }
    // The first eleven fields joined give the line up to its eleventh
    // separator; a line with fewer gets empty fields after its last.
    size_t cut = 0;
    int seps = 0;
    while (cut < line.size() && !(line[cut] == FieldSep && ++seps > high))
        ++cut;
    std::string expected = line.substr(0, cut);
    for (int i = seps; i < high; ++i)
        expected += FieldSep;
    FUZZ_CHECK(joined == expected, "fields joined again");
}

bool Parse(int s, const std::string& line)
{
    RecLine[s] = line;
    try {
        ParseRecord(s);
        return true;
    } catch (const rtl::EConvertError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::LoadSampleControlFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int d = 1 + data[0] % MaxLangs;
    const std::string line = fuzzsupport::Bytes(data + 1, size - 1);

    CheckSplit(line);

    std::string word;
    int32_t type = 0;
    int8_t gender = 0;
    int8_t cats[MaxCats + 1] = {};
    bool head = true;
    try {
        ReadRecordHead(d, line, word, type, gender, cats[1], cats[2], cats[3], cats[4], cats[5]);
    } catch (const rtl::EConvertError&) {
        head = false;
    }
    const bool parsed = Parse(d, line);
    // The head reads a category field that is blank but not empty, the full
    // parse passes over it; otherwise the two agree.
    std::string_view fields[3];
    SplitFieldViews(line, FieldSep, fields, 2);
    const bool sameCategories = fields[2].empty() || !rtl::IsBlank(fields[2]);
    if (sameCategories)
        FUZZ_CHECK(head || !parsed, "the head failed where the full parse did not");
    if (parsed && head) {
        FUZZ_CHECK(word == RecWord[d], "the head's word");
        FUZZ_CHECK(rtl::Low8(type) == RecType[d], "the head's word type");
        FUZZ_CHECK(gender == RecGender[d], "the head's gender");
        for (int k = 1; k <= MaxCats && sameCategories; ++k)
            FUZZ_CHECK(cats[k] == RecCat[d][k], "the head's category " + std::to_string(k));
    }

    std::string key;
    MakeSortKey(d, line, key);
    FUZZ_CHECK(key == MakeSortKey(d, line), "the two forms of the sort key");
    // The record key reads past the fifth category item where neutral ones
    // are left out, so it may fail where the head does not.
    try {
        MakeRecordKey(d, line);
    } catch (const rtl::EConvertError&) {
    }

    if (!parsed)
        return 0;
    BuildRecLine(d, d);
    const std::string composed = RecLine[d];
    FUZZ_CHECK(Parse(d, composed), "a composed line does not parse");
    BuildRecLine(d, d);
    FUZZ_CHECK(RecLine[d] == composed, "a composed line composes to another");
    try {
        MakeRecordKey(d, composed);
    } catch (const rtl::EConvertError&) {
        fuzzsupport::Fail("a composed line has no record key");
    }
    return 0;
}
