// The import popup over a USB drive of the test's own device root: which
// files it offers, the checks of pictures before they are imported, the
// import and deletion of pictures and fonts, and an imported font's size
// table made while its progress shows.
#include <gtest/gtest.h>

#include <fstream>

#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/popup_import.h"
#include "platform/device_root.h"
#include "renderbase/font_size_table.h"
#include "testsupport/font_files.h"
#include "ui_test_support/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;
using hostlayer::PrinterState;
using oveditor_test::Utf8;
using P = PopupImport;

// A Windows bitmap of width x height at 1 or 24 bits per pixel, all black.
void WriteBitmap(const fs::path& file, int width, int height, int bits) {
    // Bitmap rows are padded to a multiple of 4 bytes. A width of 8 at 1 bit gives (8 + 31) / 32 *
    // 4 = 4 bytes, and 16 at 24 bits gives 415 / 32 * 4 = 48.
    const int stride = ((width * bits + 31) / 32) * 4;
    const int palette = bits == 1 ? 8 : 0;
    // The pixels follow a 14-byte file header, a 40-byte info header and the palette. That is byte
    // 62 at 1 bit, with two 4-byte palette entries, and byte 54 at 24 bits, which has no palette.
    const std::uint32_t offset = 14 + 40 + palette;
    const std::uint32_t size = offset + std::uint32_t(stride) * height;
    std::string data(size, '\0');
    // Values are written low byte first, as the format requires, whatever the byte order of the
    // machine running the test. The buffer starts as zeros, so fields that are not put stay 0, and
    // so do the black pixels.
    auto put16 = [&](std::size_t at, std::uint32_t v) { data[at] = char(v & 0xFF), data[at + 1] = char(v >> 8 & 0xFF); };
    auto put32 = [&](std::size_t at, std::uint32_t v) { put16(at, v & 0xFFFF), put16(at + 2, v >> 16); };
    data[0] = 'B', data[1] = 'M';
    put32(2, size);
    put32(10, offset);
    put32(14, 40);
    put32(18, std::uint32_t(width));
    put32(22, std::uint32_t(height));
    put16(26, 1);
    put16(28, std::uint32_t(bits));
    put32(34, std::uint32_t(stride) * height);
    if (bits == 1) put32(58, 0x00FFFFFF);  // colour 1 white, colour 0 black
    // Creating the parent folder also brings the USB drive into being when the picture is the
    // first file written to it.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(data.data(), std::streamsize(data.size()));
}

// Turns a device path from the settings into the path of the real file under the test's root, so
// that std::filesystem can look at it.
fs::path Host(const CString& devicePath) { return platform::ResolveDevicePath(Utf8(devicePath)); }

std::vector<std::string> Names(const OVFileNameList& list) {
    std::vector<std::string> names;
    for (const CString& name : list.Names()) names.push_back(Utf8(name));
    return names;
}

class Import : public oveditor_test::EditorTest {
protected:
    // Only the path is set. The folder is left missing until a test writes to it, which is how a
    // test runs without a drive.
    Import() { drive = root / "Hard Disk"; }

    // Opens the main window if the test has not done so and builds a fresh popup each time, so the
    // lists reflect the files present at that moment. A test that opens several popups calls Close
    // in between, because emplace destroys the previous object.
    P& Open() {
        if (!main) OpenMainWindow();
        popup.emplace(&*main);
        popup->Create(P::kTemplateId, &*main);
        screen.RunUntilIdle();
        return *popup;
    }
    void Choose(OVFileNameList& list, const char16_t* name) {
        list.ListBox()->SelectedString(CString(name), true);
        screen.RunUntilIdle();
    }
    // The cast is unchecked, so the id must be one of the two file lists.
    OVFileNameList& List(int id) { return *static_cast<OVFileNameList*>(popup->GetDlgItem(id)); }
    bool Enabled(int id) { return popup->GetDlgItem(id)->IsWindowEnabled(); }
    bool Visible(int id) { return popup->GetDlgItem(id)->IsWindowVisible(); }
    void Tap(int id) {
        CWnd* button = popup->GetDlgItem(id);
        // Press and release go to the same point just inside the button's corner, which makes them
        // one click.
        button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        screen.RunUntilIdle();
    }
    // Delete, and Yes to its question.
    void DeleteChosen() {
        // The answer is attached before the tap that raises the question, so that it is in place
        // when the question comes up.
        screen.Attach({WaitMs(10), TapOn(IDYES)}, {}, false);
        screen.Run(TapOn(P::kDeleteId));
        screen.RunUntilIdle();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        // An empty failure list is not enough on its own: the steps must also have run to their
        // end, which shows that the question was really asked and answered.
        EXPECT_TRUE(screen.Finished());
    }
    void Close() {
        if (popup && popup->GetSafeHwnd()) popup->DestroyWindow();
        screen.RunUntilIdle();
    }

    fs::path drive;
    std::optional<P> popup;
};

TEST_F(Import, TheDriveOffersOnlyWhatIsNotImportedYet) {
    OpenMainWindow();
    WriteBitmap(drive / "a.bmp", 8, 8, 1);
    WriteBitmap(drive / "Logo.BMP", 8, 8, 1);
    WriteBitmap(drive / "z.bmp", 8, 8, 1);
    // The imported copy differs from Logo.BMP on the drive only in letter case. The drive list
    // must leave Logo.BMP out all the same, so names are compared without regard to case.
    WriteBitmap(Host(OrviaSettings()->ImportedGraphicsFolder) / "logo.bmp", 8, 8, 1);
    Open();
    EXPECT_EQ(Names(List(P::kUsbListId)), (std::vector<std::string>{"a.bmp", "z.bmp"}));
    EXPECT_EQ(Names(List(P::kImportedListId)), std::vector<std::string>{"logo.bmp"});
    EXPECT_FALSE(Visible(P::kLabelsId));
    EXPECT_FALSE(Visible(P::kTemplatesId));
    EXPECT_FALSE(Enabled(P::kImportId)) << "nothing chosen";
    // Delete is available although nothing is chosen yet, unlike Import.
    EXPECT_TRUE(Enabled(P::kDeleteId));
    Close();
}

TEST_F(Import, WithoutADriveNothingCanBeImported) {
    Open();
    EXPECT_TRUE(List(P::kUsbListId).Names().IsEmpty());
    EXPECT_FALSE(Enabled(P::kImportId));
    EXPECT_FALSE(Enabled(P::kDeleteId));
    // Both import folders exist once the popup is open, even though there is no drive to import
    // from.
    EXPECT_TRUE(fs::is_directory(Host(OrviaSettings()->ImportedFontsFolder)));
    EXPECT_TRUE(fs::is_directory(Host(OrviaSettings()->ImportedGraphicsFolder)));
    Close();
}

TEST_F(Import, PicturesAreCheckedBeforeTheyAreImported) {
    // The limit lies at 1024 x 1024 = 1048576 pixels, which passes, while 1025 x 1024 = 1049600 is
    // refused. The same 24-bit picture is refused or accepted depending on whether the printer
    // reports full colour. A bits value of 0 marks the file that is written as plain text instead
    // of a bitmap.
    const struct {
        const char16_t* name;
        int width, height, bits;
        int fullColour;
        const char16_t* refusal;  // none: passes
    } cases[] = {
        {u"square.bmp", 1024, 1024, 1, 0, nullptr},
        {u"wide.bmp", 1025, 1024, 1, 0, u"The bitmap file must be less than 1 megapixel in size"},
        {u"colour.bmp", 16, 16, 24, 0, u"Imported bitimap file must be a monochrome bitmap."},
        {u"colour.bmp", 16, 16, 24, 1, nullptr},
        {u"broken.bmp", 0, 0, 0, 0, u"The graphics file could not be imported.\r\nThe file may be too large for the printer's memory."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(CString(c.name)) + (c.fullColour ? " on a colour printer" : ""));
        // The printer's state is set before the popup opens, so the check of this case's picture
        // sees the right colour ability.
        link->SetValues([&](PrinterState& s) { s.fullColor = c.fullColour; });
        // Emptying the drive leaves this case's file as the only one on offer.
        fs::remove_all(drive);
        if (c.bits)
            WriteBitmap(drive / fs::path(c.name), c.width, c.height, c.bits);
        else
            testsupport::WriteFile(drive / fs::path(c.name), "BM not a picture");
        Open();
        // The error appears while the file is being chosen, so its steps are attached first. A
        // picture that passes raises no popup and gets no steps.
        if (c.refusal) screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTextId, c.refusal), TapOn(IDOK)}, {}, false);
        Choose(List(P::kUsbListId), c.name);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_EQ(Visible(P::kPreviewId), c.refusal == nullptr);
        EXPECT_EQ(Enabled(P::kImportId), c.refusal == nullptr);
        // After a refusal the list has no selection left, which goes with Import being disabled; a
        // picture that passes stays selected.
        EXPECT_EQ(List(P::kUsbListId).SelectedString().IsEmpty(), c.refusal != nullptr);
        Close();
    }
}

TEST_F(Import, AnImportedPictureMovesToTheImportedListAndIsDeletedFromThere) {
    WriteBitmap(drive / "logo.bmp", 32, 32, 1);
    P& p = Open();
    Choose(List(P::kUsbListId), u"logo.bmp");
    Tap(P::kImportId);
    const fs::path imported = Host(OrviaSettings()->ImportedGraphicsFolder) / "logo.bmp";
    EXPECT_TRUE(fs::exists(imported));
    // Importing copies the file. It stays on the drive and disappears from the drive's list
    // because a file of that name is now imported.
    EXPECT_TRUE(fs::exists(drive / "logo.bmp"));
    EXPECT_TRUE(List(P::kUsbListId).Names().IsEmpty());
    EXPECT_EQ(Names(List(P::kImportedListId)), std::vector<std::string>{"logo.bmp"});

    Choose(List(P::kImportedListId), u"logo.bmp");
    DeleteChosen();
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(imported));
    // Once the imported copy is gone, the untouched original on the drive is offered again.
    EXPECT_EQ(Names(List(P::kUsbListId)), std::vector<std::string>{"logo.bmp"});
    (void)p;
    Close();
}

TEST_F(Import, AnImportedFontGetsItsSizeTableAndLosesItWhenDeleted) {
    const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    // The test needs a real TrueType font from the host system and is skipped where that font is
    // not installed.
    if (!fs::exists(font)) GTEST_SKIP() << "no " << font;
    fs::create_directories(drive);
    fs::copy_file(font, drive / "Mono.ttf");
    Open();
    Tap(P::kFontsId);
    EXPECT_EQ(Names(List(P::kUsbListId)), std::vector<std::string>{"Mono.ttf"});
    Choose(List(P::kUsbListId), u"Mono.ttf");
    // Choosing a font shows no preview, unlike choosing a picture that passes.
    EXPECT_FALSE(Visible(P::kPreviewId));
    Tap(P::kImportId);  // the progress popup runs until the table is made
    const fs::path folder = Host(OrviaSettings()->ImportedFontsFolder);
    EXPECT_TRUE(fs::exists(folder / "Mono.ttf"));
    // The size table lies beside the font under the same name with the extension fsz. Reading it
    // back proves more than its existence would, since the content has to parse as well.
    EXPECT_TRUE(CFontSizeTable::ReadTable(OrviaSettings()->ImportedFontsFolder + u"\\Mono.fsz").has_value());

    // Made once: a second run finds the table and shows nothing.
    PopupProcessFonts again(OrviaSettings()->ImportedFontsFolder + u"\\Mono.ttf", &*main);
    EXPECT_EQ(again.DoModal(), IDOK);
    // With an empty path there is no font to process, and the popup ends with IDCANCEL instead of
    // IDOK.
    PopupProcessFonts none(CString(), &*main);
    EXPECT_EQ(none.DoModal(), IDCANCEL);

    Choose(List(P::kImportedListId), u"Mono.ttf");
    DeleteChosen();
    EXPECT_FALSE(fs::exists(folder / "Mono.ttf"));
    // Deleting the font takes its table along, so no table is left behind for a later font of the
    // same name.
    EXPECT_FALSE(fs::exists(folder / "Mono.fsz"));
    Close();
}

// A font file cut short, or one that is no font, is refused with the
// import's error and not copied; the drive keeps offering it.
TEST_F(Import, AFontThatCannotBeReadIsRefusedAndNotCopied) {
    const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!fs::exists(font)) GTEST_SKIP() << "no " << font;
    std::ifstream in(font, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The damage ranges from coarse to subtle: half the file missing, the last 1000 bytes missing,
    // plain text, and whole fonts with one table set to length 0. The collection holds one good
    // font and one with an empty glyf table, so a single bad member is enough for a refusal.
    const struct {
        const char16_t* name;
        std::string bytes;
    } cases[] = {
        {u"Half.ttf", whole.substr(0, whole.size() / 2)},
        {u"Short.ttf", whole.substr(0, whole.size() - 1000)},
        {u"Text.ttf", "not a font at all"},
        // These open and name their family, yet every character is blank.
        {u"NoGlyphs.ttf", testsupport::WithTableLength(whole, "glyf", 0)},
        {u"NoProfile.ttf", testsupport::WithTableLength(whole, "maxp", 0)},
        {u"Collection.ttf", testsupport::CollectionOf({whole, testsupport::WithTableLength(whole, "glyf", 0)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(CString(c.name)));
        fs::remove_all(drive);
        testsupport::WriteFile(drive / fs::path(c.name), c.bytes);
        Open();
        Tap(P::kFontsId);
        Choose(List(P::kUsbListId), c.name);
        // The title and the text of the error are both checked before OK is tapped. The steps are
        // attached before Import is pressed, because that is what raises the error.
        screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"File Error"),
                       TextIs(OVErrorMsgDlg::kTextId,
                              u"The font file could not be imported.\r\nThe file is damaged or is not a TrueType font."),
                       TapOn(IDOK)},
                      {}, false);
        screen.Run(TapOn(P::kImportId));
        screen.RunUntilIdle();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
        // The refused file must not turn up in the fonts folder, and the next check expects the
        // drive to go on offering it.
        EXPECT_FALSE(fs::exists(Host(OrviaSettings()->ImportedFontsFolder) / fs::path(c.name)));
        EXPECT_EQ(Names(List(P::kUsbListId)), std::vector<std::string>{Utf8(CString(c.name))});
        Close();
    }
}

}  // namespace
