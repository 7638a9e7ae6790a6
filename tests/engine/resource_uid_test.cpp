#include "core/io/resource_uid_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

using engine::ResourceUidTable;

namespace {

std::string text_of(int64_t p_id) {
    return ResourceUidTable::id_to_text(p_id).utf8().get_data();
}

} // namespace

// The editor writes base 34 with the digits a-y, 0-8; the engine reads a-z and 0-9, so 'z' reads as '0' and '9' as
// one past the last digit, and texts of other ids may decode to the same id.
TEST(ResourceUid, TextsDecodeAsTheEngineReadsThemAndEncodeAsTheEditorWrites) {
    struct Case {
        const char *text;
        int64_t id;
        const char *canonical;
    };
    const Case cases[] = {
        {"uid://a", 0, "uid://a"},
        {"uid://y", 24, "uid://y"},
        {"uid://0", 25, "uid://0"},
        {"uid://z", 25, "uid://0"},
        {"uid://8", 33, "uid://8"},
        {"uid://9", 34, "uid://ba"},
        {"uid://ba", 34, "uid://ba"},
        {"uid://aab", 1, "uid://b"},
        {"uid://c71n8mtzx272h", 7073407098312824261, "uid://c71n8mt0x272h"},
        {"uid://d4n4ub6itg400", std::numeric_limits<int64_t>::max(), "uid://d4n4ub6itg400"},
        // Past 63 bits the id is masked, as the engine masks it.
        {"uid://d4n4ub6itg406", 5, "uid://f"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ResourceUidTable::text_to_id(c.text), c.id) << c.text;
        EXPECT_EQ(text_of(c.id), c.canonical) << c.text;
    }
    for (const char *invalid : {"uid://bA1", "uid://b-c", "res://abc", "uid:/abc", ""}) {
        EXPECT_EQ(ResourceUidTable::text_to_id(invalid), ResourceUidTable::INVALID_ID) << invalid;
    }
    EXPECT_EQ(text_of(-1), "uid://<invalid>");
}

TEST(ResourceUid, NewIdsAreNonNegativeDistinctAndWrittenInTheEditorsDigits) {
    std::set<int64_t> ids;
    bool top_bit_seen = false;
    for (int i = 0; i < 200; i++) {
        const int64_t id = ResourceUidTable::create_id();
        ASSERT_GE(id, 0);
        ids.insert(id);
        top_bit_seen = top_bit_seen || id >= (int64_t(1) << 62);
        const std::string text = text_of(id);
        EXPECT_EQ(text.find_first_not_of("abcdefghijklmnopqrstuvwxy012345678", 6), std::string::npos) << text;
        EXPECT_EQ(ResourceUidTable::text_to_id(text.c_str()), id) << text;
    }
    EXPECT_EQ(ids.size(), 200u);
    EXPECT_TRUE(top_bit_seen); // all 63 bits are drawn
}
