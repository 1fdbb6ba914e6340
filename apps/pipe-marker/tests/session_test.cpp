// The marker session on an editor main window's label model: labels built
// in the norm's colours, stored and edited, the marker saved beside its
// label document and opened again, the picture limits, the labels written
// for a print job, and the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/cwait_cursor.h"
#include "app/module_chain.h"
#include "oveditor/get_editor_vinterface.h"
#include "ovappres/vres_interface.h"
#include "pipe_marker/color_norms.h"
#include "pipe_marker/command_line.h"
#include "pipe_marker/dialog_edit_or_lengthen.h"
#include "pipe_marker/marker_file.h"
#include "pipe_marker/marker_session.h"
#include "platform/device_root.h"
#include "renderbase/vinterface.h"
#include "testsupport/files.h"
#include "ui_test_support/editor_fixture.h"

namespace session_test {

using namespace pipemarker;

// Each test drives a MarkerSession against the label model of an open main window. A test fills
// the holder of the chosen style, calls the session and checks its marker list, the model or files
// on the device. The session's callbacks are replaced, so the steps it asks for land in steps and
// its message boxes in messages, and no dialog has to be answered. The fixture is built anew for
// each test, so markers, entry numbers and records start fresh.
class Session : public oveditor_test::EditorTest {
protected:
    Session() : EditorTest({{"EuroDuctlabel", "apps/pipe-marker/resources/EuroDuctlabel"}}) {
        app::Modules().AddProgram("EuroDuctlabel");
        OpenMainWindow();
        // The model belongs to the main window, so it is fetched only after OpenMainWindow.
        model = GetEditorVInterface();
        res = std::make_unique<VResInterface>(model);
        // The session gets a raw pointer to res. Because res is declared before session, it is
        // destroyed after it and outlives that pointer.
        session = std::make_unique<MarkerSession>(*model, res.get(), Variant::kEuro);
        session->normName = GetColorNormName(2, CString());
        session->postStep = [this](int step) { steps.push_back(step); };
        // Each message is kept as "title|text", so an empty title leaves a leading "|". Returning
        // IDOK lets the session go on as if the user had tapped OK.
        session->showMessage = [this](const CString& title, const CString& text, int) {
            messages.push_back(app::ToUtf8((title + u"|" + text).Str()));
            return IDOK;
        };
    }
    // Turns a device path into the host path behind it, so a test can check or prepare with
    // std::filesystem what the session sees as "\Store\...".
    static std::filesystem::path Host(const CString& devicePath) {
        return platform::ResolveDevicePath(app::ToUtf8(devicePath.View()));
    }
    // A finished Standard label of that legend and contents.
    void AddStandard(const char16_t* legend, int contents) {
        session->style = kStyleStandard;
        // Reset drops values left by an earlier label, so only the legend and contents set here
        // differ from the defaults.
        session->standard.Reset();
        session->standard.legend = legend;
        session->standard.contentsIndex = contents;
        // Appends to the markers unless replaceCurrentEntry is set, and makes the new label the
        // current entry.
        session->StoreMarkerRecord();
    }

    VInterface* model = nullptr;
    std::unique_ptr<VResInterface> res;
    std::unique_ptr<MarkerSession> session;
    std::vector<int> steps;
    std::vector<std::string> messages;
};

TEST_F(Session, AStandardLabelIsBuiltInTheNormsColours) {
    session->standard.legend = u"Water";
    EXPECT_EQ(session->CreateDuctlabel(nullptr), kStepAfterCreation);
    EXPECT_EQ(steps, (std::vector<int>{kStepAfterCreation}));
    // The names are filled in by CreateDuctlabel from the norm and contents. The test sets only
    // the legend.
    EXPECT_EQ(session->standard.backgroundColourName, CString(u"Green"));
    EXPECT_EQ(session->standard.textColourName, CString(u"White"));
    const renderbase::MarkerInfo& info = model->GetDuctlabelInfo();
    // The model gets palette colours, not names: "Green" must arrive as 60, 132, 52 in this norm.
    EXPECT_EQ(info.background, PaletteColor(60, 132, 52));
    EXPECT_EQ(info.textColour, PaletteColor(255, 255, 255));
    EXPECT_EQ(info.normName, CString(u"DIN 2403 (Germany/Switzerland)"));
    EXPECT_EQ(info.normValue, 2);
    EXPECT_EQ(info.otherNorm, 0);
    EXPECT_TRUE(model->IsDocumentModified());
    EXPECT_FALSE(session->editAfterTooLong);
}

TEST_F(Session, DataTooLongIsAskedUnlessMarkersAreRebuilt) {
    int asked = 0;
    // The lambda holds asked and answer by reference, so each case below can change the reply and
    // restart the count without a new callback.
    int answer = 0;
    session->askEditOrLengthen = [&] {
        ++asked;
        return answer;
    };
    struct Case {
        bool rebuilding;
        int page;
        int result;
        // Page 32778 gives result 1 and page 1055 gives result 2. The third case would answer
        // 32778, yet expects 2 with no question, which shows that rebuilding decides before the
        // callback is reached.
        int asks;
    } cases[] = {{false, 32778, 1, 1}, {false, 1055, 2, 1}, {true, 32778, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        asked = 0;
        answer = c.page;
        session->rebuilding = c.rebuilding;
        int result = 0;
        // The return value is 1 in all three cases. The decision itself travels through the result
        // reference.
        EXPECT_EQ(session->AnswerDataTooLong(result), 1);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(asked, c.asks);
    }
}

// The model's callback below is a lambda without captures, so it reaches the session through this
// pointer. It must be set before CreateDuctlabel can run the callback.
MarkerSession* g_asking = nullptr;

// The European program paints its main window before it builds and shows
// the hourglass while it builds, but not while it asks about data that is
// too long; afterwards the hourglass is gone.
TEST_F(Session, TheHourglassShowsWhileBuildingButNotWhileAsking) {
    std::vector<std::string> seen;
    // Reads the hourglass depth at the moment of the call, so the text records both the order of
    // events and the state of the cursor.
    const auto note = [&](const char* what) { seen.push_back(what + std::to_string(app::WaitCursorDepth())); };
    session->repaint = [&] { note("painted, hourglasses: "); };
    session->askEditOrLengthen = [&] {
        note("asked, hourglasses: ");
        return CDialogEditOrLengthen::kLengthenId;
    };
    session->standard.legend = u"Cooling water return from the north tower to the plant";
    // A legend this long cannot fit a marker of length 2, which forces the question during the
    // build.
    session->standard.markerLength = 2;
    g_asking = session.get();
    model->m_pDataTooLongCallback = [](int& result) { return g_asking->AnswerDataTooLong(result); };
    session->CreateDuctlabel(nullptr);
    // The depth is 1 at the repaint and 0 at the question, so the hourglass is taken down around
    // the asking. One "asked" entry also shows that lengthening settles the matter without a
    // second question.
    EXPECT_EQ(seen, (std::vector<std::string>{"painted, hourglasses: 1", "asked, hourglasses: 0"}));
    EXPECT_EQ(app::WaitCursorDepth(), 0);
}

TEST_F(Session, StoredLabelsAreAppendedOrReplaceTheShownOne) {
    AddStandard(u"Water", 0);
    AddStandard(u"Steam", 3);
    ASSERT_EQ(session->markers.size(), 2u);
    EXPECT_EQ(session->currentEntryNumber, 2);
    EXPECT_EQ(session->storedEntries, 2);

    // Entry numbers count from 1, so entry 1 is markers[0].
    session->currentEntryNumber = 1;
    // With this flag set, StoreMarkerRecord overwrites the current entry, and the count stays at 2
    // instead of growing to 3.
    session->replaceCurrentEntry = true;
    session->style = kStyleRollform;
    session->roll.legend = u"Gas";
    session->StoreMarkerRecord();
    ASSERT_EQ(session->markers.size(), 2u);
    EXPECT_EQ(session->markers[0].m_nStyle, kStyleRollform);
    // A record holds the data of its own style, so replacing a Standard label by a Rollform one
    // must leave no Standard data behind.
    EXPECT_FALSE(session->markers[0].m_pStandard);
    EXPECT_EQ(session->markers[0].m_pRoll->legend, CString(u"Gas"));

    // A cancelled page takes the shown label's values back.
    session->roll.legend = u"changed";
    // The stored record is separate from session->roll, so the edit above did not reach it and
    // "Gas" can be copied back.
    session->RestoreFromShownEntry();
    EXPECT_EQ(session->roll.legend, CString(u"Gas"));
}

TEST_F(Session, AMarkerIsSavedBesideItsLabelAndOpenedAgain) {
    AddStandard(u"Water", 0);
    AddStandard(u"Oil", 7);
    session->style = kStyleSymbolArrow;
    session->symbolArrow.symbolKind = 0;
    session->symbolArrow.tapeWidth = 1.125;  // as its dimensions page sets it
    session->StoreMarkerRecord();
    // The folder has to exist before saving; the session reports a failure for a missing one, as
    // the next test shows.
    std::filesystem::create_directories(Host(u"\\Store\\Labels"));
    // One call writes two files: the label document under the given name and the marker under the
    // same name with the extension pmd.
    ASSERT_TRUE(session->SaveDuctlabelFile(u"\\Store\\Labels\\M1.hpm"));
    EXPECT_TRUE(std::filesystem::exists(Host(u"\\Store\\Labels\\M1.pmd")));

    // Empties the session first, so whatever is found after opening can only have come from the
    // file.
    session->NewMarker();
    EXPECT_TRUE(session->markers.empty());
    EXPECT_FALSE(model->IsDocumentModified());
    ASSERT_TRUE(session->OpenSavedFile(u"\\Store\\Labels\\M1.pmd"));
    ASSERT_EQ(session->markers.size(), 3u);
    EXPECT_EQ(session->markers[1].m_pStandard->legend, CString(u"Oil"));
    EXPECT_EQ(session->markers[1].ContentsIndex(), 7);
    EXPECT_EQ(session->markers[2].m_nStyle, kStyleSymbolArrow);
    // The first label shows, not marked as modified.
    EXPECT_EQ(session->currentEntryNumber, 1);
    EXPECT_EQ(session->storedEntries, 3);
    EXPECT_EQ(session->style, kStyleStandard);
    EXPECT_EQ(session->standard.legend, CString(u"Water"));
    EXPECT_FALSE(model->IsDocumentModified());
    EXPECT_TRUE(messages.empty());
}

TEST_F(Session, DamagedOrMissingFilesAndUnwritableOnesAreReported) {
    // The length 5 is given because the data holds zero bytes, and a plain C string would end at
    // the first of them.
    testsupport::WriteFile(Host(u"\\Store\\Bad.pmd"), std::string("\xE9\x03\x00\x00\x05", 5));
    // Sizes no tape has: a tape of arrows 100000 inches long took the
    // program's time for good, a tape 9e15 inches wide overflowed its layout.
    InfoHolderSymbolArrow arrows;
    arrows.markerLength = 1e5;
    arrows.tapeWidth = 0.5;
    // EncodeMarker writes the size as given, so the refusal has to come when the file is opened.
    testsupport::WriteFile(Host(u"\\Store\\Long.pmd"), EncodeMarker({CClassList(arrows, 2)}, Variant::kEuro));
    InfoHolderStandard wide;
    wide.tapeWidth = 9e15;
    testsupport::WriteFile(Host(u"\\Store\\Wide.pmd"), EncodeMarker({CClassList(wide, 2)}, Variant::kEuro));
    // A pipe nobody writes to held the program in its first read.
    ASSERT_EQ(::mkfifo(Host(u"\\Store\\Line 4.pmd").c_str(), 0600), 0);
    for (const char16_t* path : {u"\\Store\\Bad.pmd", u"\\Store\\Missing.pmd", u"", u"\\Store\\Long.pmd",
                                 u"\\Store\\Wide.pmd", u"\\Store\\Line 4.pmd"}) {
        SCOPED_TRACE(app::ToUtf8(std::u16string_view(path)));
        // Both records are cleared for each path, so every refusal must produce its own single
        // message and step.
        messages.clear();
        steps.clear();
        EXPECT_FALSE(session->OpenSavedFile(path));
        EXPECT_EQ(messages, (std::vector<std::string>{"|Invalid file type.  No file has been opened"}));
        EXPECT_EQ(steps, (std::vector<int>{kStepEnd}));
        EXPECT_TRUE(session->markers.empty());
    }

    messages.clear();
    EXPECT_FALSE(session->SaveDuctlabelFile(u"\\Store\\M1.hpm"));  // no marker
    AddStandard(u"Water", 0);
    EXPECT_FALSE(session->SaveDuctlabelFile(u"\\Store\\NoFolder\\M1.hpm"));
    // Each of the three failed saves adds one message: no marker, no folder, and a name without an
    // extension.
    EXPECT_FALSE(session->SaveDuctlabelFile(u"\\Store\\NoExtension"));
    EXPECT_EQ(messages.size(), 3u);
}

TEST_F(Session, PictureLimitsLeadBackToThePictureChoice) {
    const std::vector<CString> six(6, CString(u"\\Graphics\\HazMat - GHS Diamond\\g.wmf"));
    session->clpMode = true;
    // Six pictures are the most CLP mode takes, so this choice is accepted and leads on to the
    // arrows.
    EXPECT_EQ(session->StoreGraphicsSelection(six), kStepArrows);
    std::vector<CString> seven = six;
    seven.push_back(six.front());
    EXPECT_EQ(session->StoreGraphicsSelection(seven), kStepGraphics);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Too Many Graphics|Too many graphics are selected. Deselect one or more.\nNumber selected:\t7\n"
              "Maximum allowed:\t6");

    // Outside CLP mode a symbol arrow needs one picture, so an empty choice is refused and stores
    // nothing.
    session->clpMode = false;
    session->style = kStyleSymbolArrow;
    EXPECT_EQ(session->StoreGraphicsSelection({}), kStepGraphics);
    EXPECT_EQ(messages.back(), "No Graphic|You must select a graphic.\nNumber selected:\t0\nNumber required:\t1");
    EXPECT_TRUE(session->markers.empty());
    EXPECT_EQ(session->StoreGraphicsSelection({six.front()}), kStepCreate);
    // The accepted choice stores the marker itself; the test never calls StoreMarkerRecord.
    EXPECT_EQ(session->markers.size(), 1u);
}

// The category is the folder that holds the picture, and the base starts at "\Graphics", without
// the "\Windows" or "\Hard Disk" before it. For "\Windows\Graphics\ISO Graphics\Fire\f.wmf" the
// base is "\Graphics\ISO Graphics" and the category "Fire".
TEST_F(Session, PictureCategoriesFromPaths) {
    struct Case {
        const char16_t* path;
        const char16_t* base;
        const char16_t* category;
    } cases[] = {
        {u"\\Windows\\Graphics\\Arrows\\left.wmf", u"\\Graphics", u"Arrows"},
        {u"\\Windows\\Graphics\\ISO Graphics\\Fire\\f.wmf", u"\\Graphics\\ISO Graphics", u"Fire"},
        {u"\\Hard Disk\\Graphics\\Signs\\s.bmp", u"\\Graphics", u"Signs"},
        {u"plain.wmf", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(std::u16string_view(c.path)));
        EXPECT_EQ(session->PictureCategoryFromPath(c.path), CString(c.category));
        // The call also stores the base in res and in pictureFolder. The last case must clear the
        // "\Graphics" left by the case before it.
        EXPECT_EQ(res->GetPictureBaseDirectory(), CString(c.base));
        EXPECT_EQ(session->pictureFolder, CString(c.base));
    }
}

TEST_F(Session, EveryLabelIsWrittenForThePrintJobAndTheFolderEmptiedAfter) {
    AddStandard(u"Water", 0);
    AddStandard(u"Steam", 3);
    AddStandard(u"Oil", 7);
    std::filesystem::create_directories(Host(u"\\temp_files^%\\temp_dir^%"));
    // In this state AnswerDataTooLong gives its answer without asking, so that question cannot
    // interrupt the run of labels.
    session->rebuilding = true;
    const auto paths = session->WriteLabelFiles(u"\\temp_files^%\\temp_dir^%");
    ASSERT_TRUE(paths);
    ASSERT_EQ(paths->size(), 3u);
    // The files are numbered from 1 with three digits and carry no extension.
    for (const char* name : {"file_001", "file_002", "file_003"})
        EXPECT_TRUE(std::filesystem::exists(Host(u"\\temp_files^%\\temp_dir^%") / name)) << name;
    // The last label stays on the screen.
    EXPECT_EQ(session->standard.legend, CString(u"Oil"));
    // Only the contents go; the folder itself must remain, or is_empty would fail.
    MarkerSession::DeleteTempFiles(u"\\temp_files^%\\temp_dir^%");
    EXPECT_TRUE(std::filesystem::is_empty(Host(u"\\temp_files^%\\temp_dir^%")));
    // A folder that cannot take them (a file stands in its place) writes nothing.
    testsupport::WriteFile(Host(u"\\temp_files^%\\blocked"), "file");
    EXPECT_FALSE(session->WriteLabelFiles(u"\\temp_files^%\\blocked"));
}

TEST(CommandLine, SwitchesAndTheirValues) {
    struct Case {
        std::vector<std::u16string> params;
        int thumbnail, multiFile, savedFile;
        const char16_t* templatePath;
        const char16_t* saved;
        const char16_t* extension;
    } cases[] = {
        {{u"ThumbNail", u"MultiFile"}, 1, 1, 0, u"", u"", u""},
        {{u"TemplatePath", u"Applications\\RURA DuctLabel"}, 0, 0, 0, u"Applications\\RURA DuctLabel", u"", u""},
        {{u"SavedFile", u"x\\Hard%^Disk\\M1.hpm"}, 0, 0, 1, u"", u"x\\Hard%^Disk\\M1.hpm", u""},
        {{u"FileExt", u"CPM"}, 0, 0, 0, u"", u"", u"CPM"},
        // After "TemplatePath" a switch still counts, except "SavedFile",
        // which an earlier rule takes as the path.
        {{u"TemplatePath", u"ThumbNail", u"T1"}, 1, 0, 0, u"T1", u"", u""},
        {{u"TemplatePath", u"SavedFile"}, 0, 0, 0, u"SavedFile", u"", u""},
        {{u"fileext", u"cpm"}, 0, 0, 0, u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.params.front()));
        VCommandLineInfo info;
        // Passing FALSE says the parameter had no switch sign, so the words themselves must be
        // recognised. The last argument is true only for the final one.
        for (std::size_t i = 0; i < c.params.size(); ++i)
            info.ParseParam(c.params[i].c_str(), FALSE, i + 1 == c.params.size());
        EXPECT_EQ(info.m_nThumbnail, c.thumbnail);
        EXPECT_EQ(info.m_nMultiFile, c.multiFile);
        EXPECT_EQ(info.m_nSavedFile, c.savedFile);
        EXPECT_EQ(info.m_sTemplatePath, CString(c.templatePath));
        // The saved path is kept as it was passed, with "%^" still in it; DecodeSavedFile is a
        // separate step.
        EXPECT_EQ(info.m_sSavedFile, CString(c.saved));
        EXPECT_EQ(info.m_sFileExtension, CString(c.extension));
    }
    // The first character is dropped, whatever it is, and each "%^" becomes a space. An empty
    // string stays empty.
    EXPECT_EQ(DecodeSavedFile(u"x\\Hard%^Disk\\Line%^4.hpm"), CString(u"\\Hard Disk\\Line 4.hpm"));
    EXPECT_EQ(DecodeSavedFile(u"/Store/M1.hpm"), CString(u"Store/M1.hpm"));
    EXPECT_EQ(DecodeSavedFile(u""), CString(u""));
}

}  // namespace session_test
