// The printer error catalogues: the model's catalogue by printer type, the
// entries found for an error number, the frame runs and the texts they name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "oveditor/err_msg_info.h"
#include "ui_test_support/editor_fixture.h"

namespace {

// Compares the lookups of the error catalogues with tables of numbers written out here.
// CErrMsgInfo::ForPrinterType picks a catalogue from the printer type, and FindEntry then gives a
// pointer to the error's entry, or null where the catalogue lacks that number. The frame run tests
// follow the same path and then read the entry's frame array. The last test gathers the text ids
// from three catalogues and loads each as a string resource.
class ErrorCatalogue : public oveditor_test::EditorTest {};

TEST_F(ErrorCatalogue, EachPrinterTypeFindsItsModelsEntries) {
    // Expected rows copied from the catalogues' documentation; 0 in the
    // title column: the number is not in the model's catalogue.
    struct Row {
        // The field order matters, as the rows below are filled by position.
        int type;
        int error;
        UINT title;
        UINT message;
        UINT extra;
        int icon;
        int mode;
        bool cancels;
        UINT frames;
    };
    const int types[] = {0, 56, 58, 60, 61, 65};
    // Types 0, 56 and 65 share the last branch of each choice, and 60 and 61 the middle one. For
    // example, type 61 with error 80 expects message 9436 and 39 frames, while type 0 with error
    // 80 expects message 9212, extra text 9203 and 9 frames.
    auto expected = [](int type, int error) -> Row {
        const bool dunlo = type == 58, tarvik = type == 60 || type == 61;
        switch (error) {
            case 15:
                return dunlo    ? Row{type, error, 9180, 9390, 0, 4, 0, true, 5}
                       : tarvik ? Row{type, error, 9180, 9390, 0, 4, 0, true, 9}
                                : Row{type, error, 9180, 9199, 9345, 2, 0, true, 4};
            case 62:
                return dunlo    ? Row{type, error, 9215, 9210, 0, 1, 3, false, 0}
                       : tarvik ? Row{type, error, 0}
                                : Row{type, error, 9215, 9210, 0, 1, 0, true, 0};
            case 80:
                return dunlo    ? Row{type, error, 9180, 9372, 0, 1, 0, true, 11}
                       : tarvik ? Row{type, error, 9180, 9436, 0, 1, 0, true, 39}
                                : Row{type, error, 9180, 9212, 9203, 1, 0, true, 9};
            case 88:
                return dunlo    ? Row{type, error, 9180, 9373, 0, 1, 0, true, 11}
                       : tarvik ? Row{type, error, 9180, 9373, 0, 1, 0, true, 39}
                                : Row{type, error, 0};
            case 95: return dunlo || tarvik ? Row{type, error, 0} : Row{type, error, 9584, 9585, 0, 4, 0, false, 0};
            case 1024:
                return dunlo    ? Row{type, error, 9278, 9384, 0, 2, 1, false, 5}
                       : tarvik ? Row{type, error, 9278, 9384, 0, 2, 1, false, 0}
                                : Row{type, error, 9278, 9254, 9345, 3, 1, false, 15};
            // The fields left out become zero, so title 0 alone marks a number the catalogue must
            // not hold. Error 4711 ends here for each type.
            default: return Row{type, error, 0};
        }
    };
    for (int type : types) {
        for (int error : {15, 62, 80, 88, 95, 1024, 4711}) {
            const Row want = expected(type, error);
            SCOPED_TRACE("type " + std::to_string(type) + " error " + std::to_string(error));
            auto catalogue = CErrMsgInfo::ForPrinterType(type);
            const ErrMsgEntry* entry = catalogue->FindEntry(error);
            // The loop moves on here because a missing entry is a null pointer, which the field
            // checks below would read through.
            if (want.title == 0) {
                EXPECT_EQ(entry, nullptr);
                continue;
            }
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->errorNumber, error);
            EXPECT_EQ(entry->titleId, want.title);
            EXPECT_EQ(entry->messageId, want.message);
            EXPECT_EQ(entry->extraId, want.extra);
            EXPECT_EQ(entry->icon, want.icon);
            EXPECT_EQ(entry->buttonMode, want.mode);
            EXPECT_EQ(entry->cancelsPrintJob, want.cancels);
            EXPECT_EQ(entry->frameCount, want.frames);
            // An entry without a picture must have both a null frame pointer and a count of 0, so
            // that either can be tested before the frames are read.
            EXPECT_EQ(entry->frames == nullptr, want.frames == 0);
        }
    }
    // The default of an unknown number.
    const ErrMsgDefault& fallback = CErrMsgInfo::Default();
    // FindEntry gives null for an unknown number and does not fall back by itself; these values
    // come from a separate call.
    EXPECT_EQ(fallback.titleId, 9180u);
    EXPECT_EQ(fallback.messageId, 9184u);
    EXPECT_EQ(fallback.extraId, 9185u);
    EXPECT_EQ(fallback.icon, 1);
    EXPECT_EQ(fallback.buttonMode, 1);
}

TEST_F(ErrorCatalogue, CataloguesHaveTheirSizesAndShareTheirTables) {
    EXPECT_EQ(COrviaErrMsgInfo().EntryCount(), 31);
    EXPECT_EQ(CTarvikErrMsgInfo().EntryCount(), 36);
    EXPECT_EQ(CDunloErrMsgInfo().EntryCount(), 32);
    COrviaErrMsgInfo first, second;
    // This compares addresses, not contents: two catalogue objects must find the very same entry,
    // so the table cannot be a copy held by each object.
    EXPECT_EQ(first.FindEntry(80), second.FindEntry(80));
}

TEST_F(ErrorCatalogue, FrameRunsExpandToTheirStatedLengths) {
    // Only the length and the two ends are compared, so a wrong frame in the middle of a run would
    // pass.
    struct Run {
        int type;
        int error;  // an error that plays the run
        const char* name;
        UINT length;
        UINT first;
        UINT last;
    };
    // The length cannot be worked out from the ends. O1 has 4 frames from 5818 to 5822, one fewer
    // than counting through would give; O2 starts and ends on 5805 but has 9; T3 ends on a lower
    // number than it starts with.
    const Run runs[] = {
        {65, 15, "O1", 4, 5818, 5822},     {65, 80, "O2", 9, 5805, 5805},    {65, 66, "O3", 5, 5828, 5828},
        {65, 55, "O4", 25, 5805, 5805},    {65, 1027, "O5", 10, 5830, 5830}, {65, 16, "O6", 5, 5800, 5800},
        {65, 21, "O7", 7, 5805, 5805},     {65, 22, "O8", 7, 5805, 5805},    {65, 54, "O9", 11, 5805, 5805},
        {65, 85, "O10", 1, 5816, 5816},    {65, 1025, "O11", 16, 5805, 5805}, {65, 1024, "O12", 15, 5828, 5828},
        {60, 15, "T1", 9, 16001, 16009},   {60, 80, "T2", 39, 16052, 16074}, {60, 66, "T3", 21, 16040, 16009},
        {60, 55, "T4", 17, 16032, 16038},  {60, 49, "T5", 14, 16019, 16028}, {60, 89, "T6", 18, 16076, 16082},
        {60, 21, "T7", 18, 16010, 16009},  {60, 22, "T8", 18, 16018, 16009}, {60, 53, "T9", 20, 16029, 16038},
        {60, 54, "T10", 44, 16079, 16074}, {60, 92, "T11", 10, 16084, 16089}, {60, 63, "T12", 21, 16051, 16009},
        {58, 15, "D1", 5, 5803, 5804},     {58, 80, "D2", 11, 5808, 5812},   {58, 66, "D3", 27, 5803, 5804},
        {58, 55, "D4", 11, 5828, 5831},    {58, 49, "D5", 27, 5805, 5804},   {58, 89, "D6", 1, 5851, 5851},
        {58, 1024, "D7", 5, 5852, 5852},   {58, 65, "D8", 8, 5819, 5821},    {58, 21, "D9", 3, 5807, 5805},
        {58, 22, "D10", 3, 5805, 5807},    {58, 58, "D11", 32, 5803, 5833},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        auto catalogue = CErrMsgInfo::ForPrinterType(run.type);
        const ErrMsgEntry* entry = catalogue->FindEntry(run.error);
        ASSERT_NE(entry, nullptr);
        // The length must hold before the frames are indexed, or the last index could lie outside
        // the array. Each length in the table is at least 1, so length - 1 does not wrap.
        ASSERT_EQ(entry->frameCount, run.length);
        EXPECT_EQ(entry->frames[0], run.first);
        EXPECT_EQ(entry->frames[run.length - 1], run.last);
    }
    // Runs go both ways; anything that is not a number spoils the list.
    EXPECT_EQ(oveditor::ExpandFrameRuns("5816-5814,5812"), (std::vector<UINT>{5816, 5815, 5814, 5812}));
    // A range with equal ends gives its number once.
    EXPECT_EQ(oveditor::ExpandFrameRuns("7-7"), (std::vector<UINT>{7}));
    EXPECT_TRUE(oveditor::ExpandFrameRuns("5816,x").empty());
    // A trailing comma counts as an empty item, and the whole list is dropped, including the valid
    // 5816 before it.
    EXPECT_TRUE(oveditor::ExpandFrameRuns("5816,").empty());
}

TEST_F(ErrorCatalogue, EveryTextTheCataloguesAndTheDialogNameExists) {
    // These ids are checked whether or not a catalogue entry names them; 9184 and 9185 are the
    // default's message and extra text.
    std::set<UINT> ids = {9179, 9184, 9185, 9353, 9354, 9355, 9358, 9359, 9409, 9459};
    for (int type : {58, 60, 65}) {
        auto catalogue = CErrMsgInfo::ForPrinterType(type);
        // Entries are found by trying each number, so one numbered 2000 or above would go
        // unnoticed here.
        for (int error = 0; error < 2000; ++error) {
            if (const ErrMsgEntry* entry = catalogue->FindEntry(error)) {
                // An id of 0 means the entry has no such text, so it is left out of the set.
                for (UINT id : {entry->titleId, entry->messageId, entry->extraId})
                    if (id) ids.insert(id);
            }
        }
    }
    // Guards against a scan that finds almost nothing: the set starts with 10 ids, so more than 50
    // further ones must come from the catalogues.
    EXPECT_GT(ids.size(), 60u);
    for (UINT id : ids) {
        SCOPED_TRACE(id);
        CString text;
        EXPECT_TRUE(text.LoadString(id));
        EXPECT_FALSE(text.IsEmpty());
    }
}

}  // namespace
