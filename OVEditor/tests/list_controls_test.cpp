// The editor's lists on the headless screen: file names by several patterns
// and their removal, the barcode symbologies with their names and numbers,
// and the list-selection popup's preselection, choice and cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_fixture.h"
#include "oveditor/list_controls.h"
#include "testsupport/files.h"

namespace {

using ovcontrols_test::Bind;
using ovcontrols_test::ScreenRect;

// Drives two list controls and a selection popup on the headless screen and reads the results back
// through their getters and, for the lists, the inner list box. A control is bound to a dialog
// window before its rows are looked at, and a row is tapped through its button id. One fixture
// swaps the usual main dialog for one that records control codes, which shows where a tap ends up.
// The popup runs modally, so its taps are handed over as a script beforehand.
constexpr int kListId = 4001;

// Copies into standard strings so that one EXPECT_EQ compares number, order and spelling of the
// rows.
std::vector<std::u16string> Strings(const CStringArray& array) {
    std::vector<std::u16string> out;
    for (const CString& s : array) out.push_back(s.Str());
    return out;
}

CStringArray Texts(std::initializer_list<const char16_t*> texts) {
    CStringArray array;
    for (const char16_t* t : texts) array.Add(CString(t));
    return array;
}

using EditorLists = oveditor_screen_test::EditorScreenTest;

TEST_F(EditorLists, FileNamesOfSeveralPatternsAreSortedTogether) {
    for (const char* name : {"zebra.png", "Apple.bmp", "mango.BMP", "kiwi.png", "notes.txt", "apple.png"})
        testsupport::WriteFile(root / "Store" / "Pictures" / name, "x");
    // A folder whose name fits *.png: it must not be listed, since the list holds files only.
    std::filesystem::create_directories(root / "Store" / "Pictures" / "folder.png");
    OVFileNameList list(kListId);
    Bind(list, main, u"Static", CRect(10, 10, 300, 400), kListId);
    // The patterns are parted by a comma and a blank, and they match without regard to case: *.bmp
    // also brings in mango.BMP, while notes.txt fits neither.
    list.FolderAndPatterns(CString(u"\\Store\\Pictures"), CString(u"*.bmp, *.png"));
    // The order shows one sort over all matches: apple.png and kiwi.png stand between the two
    // bitmaps, which would be neighbours if each pattern's files were simply appended.
    EXPECT_EQ(Strings(list.Names()), (std::vector<std::u16string>{u"Apple.bmp", u"apple.png", u"kiwi.png",
                                                                  u"mango.BMP", u"zebra.png"}));
    EXPECT_EQ(Strings(list.ListBox()->Items()), Strings(list.Names()));

    list.SelectedIndex(2, false);
    EXPECT_EQ(list.SelectedPath(), CString(u"\\Store\\Pictures\\kiwi.png"));

    const struct {
        const char16_t* name;
        bool ignoreExtension;
        std::vector<std::u16string> left;
    } removals[] = {
        {u"KIWI.PNG", false, {u"Apple.bmp", u"apple.png", u"mango.BMP", u"zebra.png"}},
        {u"apple.gif", false, {u"Apple.bmp", u"apple.png", u"mango.BMP", u"zebra.png"}},
        {u"apple.gif", true, {u"mango.BMP", u"zebra.png"}},
    };
    // The removals build on each other, so the order of the rows matters. KIWI.PNG takes out
    // kiwi.png despite its case; apple.gif removes nothing while extensions count, but once they
    // are ignored it takes out both Apple.bmp and apple.png.
    for (const auto& r : removals) {
        SCOPED_TRACE(std::string(r.name, r.name + std::char_traits<char16_t>::length(r.name)));
        list.RemoveNames(Texts({r.name}), r.ignoreExtension);
        EXPECT_EQ(Strings(list.Names()), r.left);
        EXPECT_EQ(Strings(list.ListBox()->Items()), r.left);
    }

    // Two names are still listed here, so the empty result shows that a missing folder clears the
    // old names instead of keeping them.
    list.FolderAndPatterns(CString(u"\\Store\\Missing"), CString(u"*.png"));
    EXPECT_TRUE(list.Names().IsEmpty());
}

// A main dialog that records what its controls raise.
class RecordingDialog : public ovcontrols_test::MainDialog {
public:
    // Codes in the order they arrive; the tests clear them just before a tap so that codes raised
    // while the list was being set up do not count.
    std::vector<int> raised;
    bool DoControlHandler(CEControl* control, int code) override {
        raised.push_back(code);
        return true;
    }
};

class SymbologyLists : public oveditor_screen_test::EditorScreenTest {
protected:
    SymbologyLists() {
        // The inherited dialog is closed before the recording one opens, so that the lists under
        // test have the recording dialog as their parent.
        main.DestroyWindow();
        parent.Open();
        screen.RunUntilIdle();
    }
    // Runs before the base fixture is torn down, so the dialog's window is closed while the
    // inherited screen still exists.
    ~SymbologyLists() override {
        if (parent.m_hWnd) parent.DestroyWindow();
    }
    RecordingDialog parent;
};

TEST_F(SymbologyLists, RowsShowTheSevenSymbologiesAndGiveTheirNumbers) {
    OVSymbologiesList list(kListId);
    Bind(list, parent, u"Static", CRect(10, 10, 300, 460), kListId);
    screen.RunUntilIdle();
    EXPECT_EQ(Strings(list.ListBox()->Items()),
              (std::vector<std::u16string>{u"Code 39", u"Code 128 Auto", u"EAN/JAN-13", u"Interleaved 2-of-5", u"UPCA",
                                           u"QR Code (2D)", u"PDF417 (2D)"}));
    list.ListBox()->ClearSelection(false);
    EXPECT_EQ(list.SelectedIndex(), -1);
    // With no row selected the number is still 5, the same as for Code 39 in row 0. Only
    // SelectedIndex tells the two states apart.
    EXPECT_EQ(list.SelectedID(), 5);

    // The numbers follow the rows but are not row indexes: row 2, EAN/JAN-13, gives 3 and row 5,
    // QR Code (2D), gives 54.
    const int numbers[] = {5, 8, 3, 7, 1, 54, 16};
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        list.ListBox()->SelectedIndex(row, true);
        EXPECT_EQ(list.SelectedID(), numbers[row]);
        // Without a label model the shown text is the exchanged name too.
        EXPECT_EQ(list.Symbology(), list.ListBox()->Items()[row]);
    }

    // A name that no row has stays the symbology; the list shows Code 39.
    list.Symbology(CString(u"Codabar"));
    // The name is kept apart from the selection, so after an unknown name Symbology and SelectedID
    // disagree: the one says Codabar, the other gives Code 39's 5.
    EXPECT_EQ(list.Symbology(), CString(u"Codabar"));
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_EQ(list.SelectedID(), 5);
    // Names are matched without regard to case, so this selects row 5.
    list.Symbology(CString(u"qr code (2d)"));
    EXPECT_EQ(list.SelectedID(), 54);
}

TEST_F(SymbologyLists, ASymbologySetBeforeTheListExistsIsSelected) {
    OVSymbologiesList list(kListId);
    // There is no list box yet to select in; the name has to be kept until Bind creates the rows,
    // and then picks row 3.
    list.Symbology(CString(u"Interleaved 2-of-5"));
    Bind(list, parent, u"Static", CRect(10, 10, 300, 460), kListId);
    screen.RunUntilIdle();
    EXPECT_EQ(list.Symbology(), CString(u"Interleaved 2-of-5"));
    EXPECT_EQ(list.SelectedIndex(), 3);
    EXPECT_EQ(list.SelectedID(), 7);
}

TEST_F(SymbologyLists, ATapRaisesTheHandlerOrElseTheControlHandler) {
    OVSymbologiesList list(kListId);
    Bind(list, parent, u"Static", CRect(10, 10, 300, 460), kListId);
    screen.RunUntilIdle();
    parent.raised.clear();
    // Row buttons have consecutive ids, so adding 2 taps the third row, EAN/JAN-13, whose number
    // is 3.
    screen.Run(display::steps::TapOn(OVListBox::kFirstButtonId + 2));
    screen.RunUntilIdle();
    EXPECT_EQ(parent.raised, std::vector<int>{0});
    EXPECT_EQ(list.SelectedID(), 3);

    struct Seen {
        std::vector<int> ids;
        // Static because the list takes a plain function and a user pointer; the pointer to seen
        // comes back as user, which is how the handler reaches its record.
        static void Handler(OVSymbologiesList* l, void* user) { static_cast<Seen*>(user)->ids.push_back(l->SelectedID()); }
    } seen;
    list.SelectionHandler(&Seen::Handler, &seen);
    parent.raised.clear();
    screen.Run(display::steps::TapOn(OVListBox::kFirstButtonId + 4));
    screen.RunUntilIdle();
    EXPECT_EQ(seen.ids, std::vector<int>{1});
    // A handler takes the place of the dialog's control handler rather than adding to it, so a tap
    // is reported once.
    EXPECT_TRUE(parent.raised.empty());
}

using ListSelectionPopup = oveditor_screen_test::EditorScreenTest;

TEST_F(ListSelectionPopup, PreselectionChoiceAndCancel) {
    const CStringArray items = Texts({u"Red", u"Green", u"Blue", u"Black"});
    // In the cancel row the preset index 3 and text Blue do not belong together, as Blue is row 2.
    // Getting both back unchanged shows that neither the presets nor the tapped row 0 were
    // resolved into the result.
    const struct {
        const char* name;
        const char16_t* presetString;
        int presetIndex;
        int tapRow;  // -1: none
        int button;
        int index;
        const char16_t* text;
    } cases[] = {
        {"the text wins over the index", u"Blue", 1, -1, IDOK, 2, u"Blue"},
        {"the index alone", u"", 3, -1, IDOK, 3, u"Black"},
        {"a text not among the items highlights the first", u"Pink", -1, -1, IDOK, 0, u"Red"},
        {"a tapped row", u"", -1, 1, IDOK, 1, u"Green"},
        {"cancel keeps what was set", u"Blue", 3, 0, IDCANCEL, 3, u"Blue"},
        {"nothing chosen", u"", -1, -1, IDOK, -1, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OVPopupListSelection popup(CString(u"Colours"), CString(u"Choose a colour"), items, nullptr);
        popup.SelectedString(CString(c.presetString));
        // Set after the text on purpose or not, the index does not override it: with Blue and 1,
        // OK gives row 2.
        popup.SelectedIndex(c.presetIndex);
        std::vector<display::ScriptStep> steps{display::steps::WaitMs(10),
                                               display::steps::TextIs(OVPopupListSelection::kTitleId, u"Colours"),
                                               display::steps::TextIs(OVPopupListSelection::kPromptId,
                                                                      u"Choose a colour")};
        if (c.tapRow >= 0) steps.push_back(display::steps::TapOn(OVListBox::kFirstButtonId + c.tapRow));
        steps.push_back(display::steps::TapOn(c.button));
        // The script must be in place before DoModal, which returns only once a button has closed
        // the popup.
        screen.Attach(steps, {}, false);
        EXPECT_EQ(popup.DoModal(), c.button);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_EQ(popup.SelectedIndex(), c.index);
        EXPECT_EQ(popup.SelectedString(), CString(c.text));
    }
}

}  // namespace
