// The module chain over fixture modules: the search order (language
// libraries latest first, then program and extension modules in
// registration order, then bitmap libraries), missing and damaged language
// libraries, freeing, and the framework's calls over the process's chain.
#include "app/module_chain.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/last_error.h"
#include "testsupport/files.h"
#include "testsupport/program_modules.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since an ofstream makes none. An existing file is replaced,
// which lets a test change a module's data halfway through. The temporary stream is closed at the
// end of the statement, so the text is on disk before the next load. Binary mode keeps each
// newline a single byte.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Gives exactly two lines, the dialog's header and one button, and ends with a newline so that
// another dialog can be appended. The caption goes between quotes as it is, so it must hold no
// quote of its own.
std::string Dialog(UINT id, const std::string& caption) {
    return "dialog " + std::to_string(id) + " 100 50 0 8 \"Tahoma\" \"" + caption + "\"\nbutton 1 5 5 20 10 0 \"OK\"\n";
}

// Fixture modules of a program: its own, two extension libraries, a bitmap
// library, and language data for OVControls in two languages.
void WriteFixtureModules(const fs::path& root) {
    // The ids overlap on purpose, so that the text found tells which module answered: 1 is also in
    // the German and bitmap data, 100 also in OVControls, and 6181 in OVControls, OVEditor and the
    // three language files.
    Write(root / "Layoutdesk/strings.txt", "1\tprogram one\n100\tprogram hundred\n");
    Write(root / "Layoutdesk/templates.txt", Dialog(102, "Main"));
    Write(root / "OVControls/strings.txt", "100\tcontrols hundred\n6181\tcontrols\n6182\tcontrols only\n");
    Write(root / "OVControls/templates.txt", Dialog(6098, "Settings"));
    Write(root / "OVControls/accelerators.txt", "# table key flags command\n9231 V VIRTKEY|CONTROL|SHIFT 32771\n");
    Write(root / "OVControls/lang/EN_.txt", "6181\tEN controls\n");
    Write(root / "OVControls/lang/DE_.txt", "6181\tDE controls\n1\tDE program one\n");
    Write(root / "OVControls/lang/DE_.templates.txt", Dialog(6098, "Einstellungen"));
    Write(root / "OVControls/lang/DE_.images/3027.png", "png with a German word");
    // The file itself holds a single backslash before the q. Only the second line is damaged; the
    // first must still be readable.
    Write(root / "OVControls/lang/IT_.txt", "6181\tIT controls\n6182\tbroken \\q\n");
    Write(root / "OVEditor/strings.txt", "6181\teditor\n9175\teditor only\n");
    Write(root / "DKBitmaps/strings.txt", "1\tbitmap one\n");
    Write(root / "DKBitmaps/images/3027.png", "png");
    Write(root / "DKBitmaps/images/notes.txt", "not a picture");
}

// Gives each test a chain of its own over a fresh temporary folder, so handles, load counts and
// collected errors do not carry over from one test to the next.
class ModuleChainTest : public ::testing::Test {
protected:
    ModuleChainTest() : chain_([this] { return folder_.path(); }) { WriteFixtureModules(folder_.path()); }

    // The program and its two extension modules, registered in this order.
    void RegisterProgramAndExtensions() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // run on with a shorter chain.
        chain_.AddProgram("Layoutdesk");
        ASSERT_TRUE(chain_.AddToSearch(chain_.OpenExtension("OVControls")));
        ASSERT_TRUE(chain_.AddToSearch(chain_.OpenExtension("OVEditor")));
    }

    // Searches the whole chain. The marker text keeps a missing id apart from a string that is
    // found but empty, and lets both be compared as plain text.
    std::string String(UINT id) const {
        std::optional<CString> s = chain_.FindString(id);
        return s ? app::ToUtf8(s->View()) : "<not found>";
    }
    std::string Caption(UINT id) const {
        std::optional<app::DialogTemplate> t = chain_.FindTemplate(id);
        return t ? app::ToUtf8(t->caption.View()) : "<not found>";
    }

    // Must stay declared before chain_: the chain's callback reads this folder's path, and members
    // are destroyed in reverse order, so the folder outlives the chain.
    testsupport::TempFolder folder_{"modules"};
    app::ModuleChain chain_;
};

TEST_F(ModuleChainTest, SearchOrderWithAMissingLanguageLibrary) {
    RegisterProgramAndExtensions();
    // Loaded before both language libraries, yet expected last in the search order: the kind of
    // library decides its place first, and load order counts only within a kind.
    HINSTANCE bitmaps = chain_.Load(u"DKBitmaps.dll");
    HINSTANCE english = chain_.Load(u"\\Windows\\EN_OVControls.dll");
    // Clears the error code so that the 126 (ERROR_MOD_NOT_FOUND) checked below can only come from
    // the failed load.
    platform::SetLastError(0);
    EXPECT_EQ(chain_.Load(u"FR_OVControls.dll"), nullptr);  // no lang/FR_.txt: an ordinary null handle
    EXPECT_EQ(platform::GetLastError(), 126u);
    HINSTANCE german = chain_.Load(u"de_ovcontrols.DLL");   // names match ignoring case
    ASSERT_NE(bitmaps, nullptr);
    ASSERT_NE(english, nullptr);
    ASSERT_NE(german, nullptr);
    // Names are listed in the spelling given to Load, without folder or extension, hence the
    // lower-case German entry.
    EXPECT_EQ(chain_.SearchOrder(),
              (std::vector<std::string>{"de_ovcontrols", "EN_OVControls", "Layoutdesk", "OVControls", "OVEditor", "DKBitmaps"}));

    struct Step {
        const char* name;
        HINSTANCE freed;  // freed before the lookups
        std::string s6181, s1, s100, s6182, s9175, caption6098;
        fs::path picture3027;  // empty: none
    };
    const fs::path germanPicture = folder_ / "OVControls/lang/DE_.images/3027.png";
    const fs::path picture = folder_ / "DKBitmaps/images/3027.png";
    // Every module's picture in search order: one that cannot be read gives
    // way to the next.
    EXPECT_EQ(chain_.FindImages(3027), (std::vector<fs::path>{germanPicture, picture}));
    // Each row frees one more library on top of the earlier rows. String 6181 steps from DE to EN
    // to OVControls and never reaches OVEditor, which is registered later. String 1 falls from DE
    // to the program, so the bitmap library's own string 1 never shows.
    const Step steps[] = {
        {"all loaded", nullptr, "DE controls", "DE program one", "program hundred", "controls only", "editor only", "Einstellungen", germanPicture},
        {"German freed", german, "EN controls", "program one", "program hundred", "controls only", "editor only", "Settings", picture},
        {"English freed", english, "controls", "program one", "program hundred", "controls only", "editor only", "Settings", picture},
        {"bitmaps freed", bitmaps, "controls", "program one", "program hundred", "controls only", "editor only", "Settings", {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.freed) {
            EXPECT_TRUE(chain_.Free(s.freed));
        }
        EXPECT_EQ(String(6181), s.s6181);
        EXPECT_EQ(String(1), s.s1);
        EXPECT_EQ(String(100), s.s100);
        EXPECT_EQ(String(6182), s.s6182);
        EXPECT_EQ(String(9175), s.s9175);
        EXPECT_EQ(String(4242), "<not found>");
        EXPECT_EQ(Caption(6098), s.caption6098);
        // A missing picture becomes an empty path, which matches the {} in the last row.
        EXPECT_EQ(chain_.FindImage(3027).value_or(fs::path()), s.picture3027);
    }
    EXPECT_EQ(Caption(102), "Main");
    EXPECT_EQ(chain_.SearchOrder(), (std::vector<std::string>{"Layoutdesk", "OVControls", "OVEditor"}));
    // Freed handles are stale for good; the next load gets a new handle.
    EXPECT_FALSE(chain_.Free(german));
    EXPECT_EQ(chain_.NameOf(german), std::nullopt);
    HINSTANCE again = chain_.Load(u"DE_OVControls.dll");
    // A new load must not reuse the old handle value, or a caller still holding the stale handle
    // would reach the new library.
    EXPECT_NE(again, nullptr);
    EXPECT_NE(again, german);
}

TEST_F(ModuleChainTest, LoadCountsAndFindsByName) {
    RegisterProgramAndExtensions();
    // Three ways to fail: no such module folder, a language prefix before an unknown module, and a
    // prefix with no module name after it.
    EXPECT_EQ(chain_.Load(u"Nothing.dll"), nullptr);
    EXPECT_EQ(chain_.Load(u"EN_Nothing.dll"), nullptr);
    EXPECT_EQ(chain_.Load(u"EN_.dll"), nullptr);
    HINSTANCE first = chain_.Load(u"EN_OVControls.dll");
    EXPECT_EQ(chain_.Load(u"EN_OVControls.dll"), first);  // a second load counts the same library
    EXPECT_EQ(chain_.Find(u"en_ovcontrols.dll"), first);
    // Find also knows modules that were opened rather than loaded, and opening one a second time
    // gives back the same handle.
    EXPECT_EQ(chain_.Find(u"OVEditor.dll"), chain_.OpenExtension("OVEditor"));
    EXPECT_EQ(chain_.Find(u"FR_OVControls.dll"), nullptr);
    // Two loads need two frees. The first only lowers the count, so the English text must still be
    // found after it.
    EXPECT_TRUE(chain_.Free(first));
    EXPECT_EQ(String(6181), "EN controls");  // still loaded once
    EXPECT_TRUE(chain_.Free(first));
    EXPECT_EQ(String(6181), "controls");
    EXPECT_EQ(chain_.Find(u"EN_OVControls.dll"), nullptr);
    EXPECT_FALSE(chain_.Free(nullptr));
    EXPECT_FALSE(chain_.Free(chain_.ProgramHandle()));  // registered, not loaded
}

TEST_F(ModuleChainTest, ExtensionsSearchInRegistrationOrder) {
    chain_.AddProgram("Layoutdesk");
    HINSTANCE editor = chain_.OpenExtension("OVEditor");
    HINSTANCE controls = chain_.OpenExtension("OVControls");
    EXPECT_EQ(String(6181), "<not found>");  // opened, not yet searched
    // The reverse of the order in RegisterProgramAndExtensions, so here 6181 is answered by the
    // editor and not by the controls.
    chain_.AddToSearch(editor);
    chain_.AddToSearch(controls);
    EXPECT_EQ(String(6181), "editor");
    EXPECT_EQ(chain_.FindString(controls, 6181)->Str(), u"controls");  // one module only
    // OVEditor is in the chain and has 9175, but a lookup with a handle does not go on to other
    // modules.
    EXPECT_EQ(chain_.FindString(controls, 9175), std::nullopt);
    chain_.RemoveFromSearch(editor);
    EXPECT_EQ(String(6181), "controls");
    // The file gives key, flags, command, while ACCEL starts with the flags, so the first two
    // columns change places.
    EXPECT_EQ(chain_.FindAccelerators(9231), (std::vector<ACCEL>{{FVIRTKEY | FCONTROL | FSHIFT, 'V', 32771}}));
}

TEST_F(ModuleChainTest, AClosedModuleIsGoneAndOpensAfreshWhenAskedAgain) {
    RegisterProgramAndExtensions();
    const HINSTANCE program = chain_.ProgramHandle();
    const HINSTANCE english = chain_.Load(u"EN_OVControls.dll");
    EXPECT_FALSE(chain_.Close(english));  // a loaded library is let go with Free
    EXPECT_TRUE(chain_.Close(program));
    EXPECT_FALSE(chain_.Close(program));
    EXPECT_EQ(chain_.NameOf(program), std::nullopt);
    EXPECT_EQ(chain_.ProgramHandle(), nullptr);
    // With the program gone, id 100 falls through to the next module that has it.
    EXPECT_EQ(String(100), "controls hundred");
    EXPECT_EQ(chain_.SearchOrder(), (std::vector<std::string>{"EN_OVControls", "OVControls", "OVEditor"}));

    // Changed while the module is closed, so finding the new text proves that the files are read
    // again and not kept from the first opening.
    Write(folder_ / "Layoutdesk/strings.txt", "100\tprogram changed\n");
    const HINSTANCE again = chain_.AddProgram("Layoutdesk");
    EXPECT_NE(again, program);
    EXPECT_EQ(chain_.ProgramHandle(), again);
    // Asked by handle because the program now stands behind OVControls, which would answer 100
    // first in a search of the whole chain.
    EXPECT_EQ(chain_.FindString(again, 100)->Str(), u"program changed");
    EXPECT_EQ(chain_.SearchOrder(), (std::vector<std::string>{"EN_OVControls", "OVControls", "OVEditor", "Layoutdesk"}));
}

TEST_F(ModuleChainTest, DamagedFilesAreReportedAndAnswerNotFound) {
    Write(folder_ / "OVEditor/templates.txt", Dialog(9013, "Print") + "dialog 9014 10 10 0 8 \"T\" \"x\"\nknob 1 0 0 1 1 0 \"\"\n");
    RegisterProgramAndExtensions();
    HINSTANCE italian = chain_.Load(u"IT_OVControls.dll");
    ASSERT_NE(italian, nullptr);
    EXPECT_EQ(String(6181), "IT controls");
    EXPECT_EQ(String(6182), "controls only");  // the damaged line falls through to the module's own
    EXPECT_EQ(Caption(9013), "Print");
    // One bad control drops its whole dialog, while the sound dialog before it in the same file is
    // kept.
    EXPECT_EQ(Caption(9014), "<not found>");
    HINSTANCE bitmaps = chain_.Load(u"DKBitmaps.dll");
    EXPECT_EQ(chain_.FindImage(3027), folder_ / "DKBitmaps/images/3027.png");
    // The bitmap library is freed before the errors are read: its report must outlast it.
    EXPECT_TRUE(chain_.Free(bitmaps));
    std::vector<std::string> errors;
    for (const app::ResourceError& e : chain_.Errors()) errors.push_back(e.ToString());
    const fs::path root = folder_.path();
    EXPECT_EQ(errors, (std::vector<std::string>{
                          (root / "OVEditor/templates.txt").string() + ":4: unknown control kind \"knob\"",
                          (root / "OVControls/lang/IT_.txt").string() + ":2: unknown escape \\q",
                          (root / "DKBitmaps/images/notes.txt").string() + ":0: a picture file is named by its id: <id>.png, "
                                                                          ".bmp, .jpg or .gif",
                      }));
}

TEST_F(ModuleChainTest, StringsAndTemplatesSplitOverFilesBySubject) {
    Write(folder_ / "OVEditor/strings-print.txt", "9236\tprinting\n9175\tprint twice\n");
    Write(folder_ / "OVEditor/templates-print.txt", Dialog(9235, "Print"));
    // Without the hyphen after "strings" the file is not part of the module: its id is not found,
    // and it adds no error to the single one expected below.
    Write(folder_ / "OVEditor/stringsnot.txt", "9237\tnot ours\n");
    RegisterProgramAndExtensions();
    EXPECT_EQ(String(9236), "printing");
    EXPECT_EQ(String(9175), "editor only");  // the first file read keeps the id
    EXPECT_EQ(String(9237), "<not found>");
    EXPECT_EQ(Caption(9235), "Print");
    ASSERT_EQ(chain_.Errors().size(), 1u);
    EXPECT_EQ(chain_.Errors()[0].ToString(),
              (folder_.path() / "OVEditor/strings-print.txt").string() + ":0: strings id 9175 is given twice");
}

// The framework's calls over the process's chain, with resources in the
// program folder of a device root of the test's own.
TEST(ProcessModuleChain, LibraryCallsAndExtensionModules) {
    testsupport::DeviceRootFolder root;
    const fs::path resources = root.Host("/Windows/resources");
    WriteFixtureModules(resources);
    EXPECT_EQ(app::ProgramFolder(), "\\Windows\\");

    testsupport::ProgramModules programs;
    HINSTANCE program = programs.Add("Layoutdesk");
    EXPECT_EQ(AfxGetInstanceHandle(), program);
    EXPECT_EQ(GetModuleHandle(nullptr), program);

    AFX_EXTENSION_MODULE controls;
    ASSERT_TRUE(AfxInitExtensionModule(controls, app::Modules().OpenExtension("OVControls")));
    new CDynLinkLibrary(controls);  // the chain keeps it until AfxTermExtensionModule
    // The refused call must leave the earlier registration working, as the lookup of 6182 just
    // below relies on it.
    EXPECT_FALSE(AfxInitExtensionModule(controls, nullptr));

    CString text;
    EXPECT_TRUE(text.LoadString(6182));
    EXPECT_EQ(text, u"controls only");
    EXPECT_FALSE(text.LoadString(4242));
    EXPECT_EQ(text, u"controls only");  // unchanged when missing
    // An unsigned argument is taken as a string id, so the format text itself comes from the
    // chain.
    text.Format(100u);
    EXPECT_EQ(text, u"program hundred");

    HINSTANCE english = LoadLibrary(u"EN_OVControls.dll");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(LoadLibrary(u"FR_OVControls.dll"), nullptr);
    EXPECT_TRUE(text.LoadString(6181));
    EXPECT_EQ(text, u"EN controls");

    TCHAR buffer[8];
    // "program hundred" has 15 characters; a buffer of 8 holds 7 and the closing null, and the
    // result counts only the 7.
    EXPECT_EQ(LoadString(nullptr, 100, buffer, 8), 7);  // the program's own table only, cut to fit
    EXPECT_EQ(std::u16string(buffer), u"program");
    // A null handle means the program's module alone, so 6181 is missing here although the chain
    // has it.
    EXPECT_EQ(LoadString(nullptr, 6181, buffer, 8), 0);
    EXPECT_EQ(LoadString(english, 6181, buffer, 8), 7);

    TCHAR path[64];
    // The returned length leaves out the closing null. The path lies in the program folder
    // although the library was loaded by its bare name.
    DWORD n = GetModuleFileName(english, path, 64);
    EXPECT_EQ(std::u16string(path, n), u"\\Windows\\EN_OVControls.dll");
    EXPECT_EQ(GetModuleFileName(reinterpret_cast<HMODULE>(std::uintptr_t(0xFFFFFF)), path, 64), 0u);

    EXPECT_TRUE(FreeLibrary(english));
    EXPECT_FALSE(FreeLibrary(english));
    AfxTermExtensionModule(controls);
    EXPECT_FALSE(text.LoadString(6182));
    EXPECT_EQ(app::Modules().SearchOrder(), std::vector<std::string>{"Layoutdesk"});
}

}  // namespace

namespace {

// A program folder that cannot lie in the device root gives no resources and
// no crash.
TEST(ProcessModuleChain, AProgramFolderOutsideTheRootFindsNothing) {
    testsupport::DeviceRootFolder root;
    WriteFixtureModules(root.Host("/Windows/resources"));
    // The module's data does exist in the usual place, so finding nothing below shows that there
    // is no fallback to that folder.
    Write(root.Host("/Windows/resources/Selftest/strings.txt"), "1\tselftest one\n");
    ::setenv("PRINTER_PROCESS_IMAGE", "\\..\\..\\outside\\Selftest.exe", 1);
    EXPECT_EQ(app::ResourceRoot(), std::filesystem::path());
    testsupport::ProgramModules programs;
    HINSTANCE program = programs.Add("Selftest");
    // The program is still registered and gets a handle; only its lookups come back empty.
    EXPECT_NE(program, nullptr);
    EXPECT_EQ(app::Modules().FindString(program, 1), std::nullopt);
    EXPECT_EQ(LoadLibrary(u"EN_OVControls.dll"), nullptr);
    ::unsetenv("PRINTER_PROCESS_IMAGE");
}

}  // namespace

namespace {

// Resources shipped beside the programs reach a fresh device root as links;
// a module folder the device root has of its own keeps its own data.
TEST(ShippedResources, AFreshDeviceRootGetsTheShippedModules) {
    testsupport::DeviceRootFolder root;
    testsupport::TempFolder shipped("shipped");
    Write(shipped / "Shipped/strings.txt", "1\tshipped one\n");
    Write(shipped / "Shipped/templates.txt", Dialog(77, "Shipped dialog"));
    // This module exists on both sides with different text, so the string found later tells which
    // copy won.
    Write(shipped / "Own/strings.txt", "1\tshipped own\n");
    Write(shipped / "stray.txt", "not a module");
    Write(root.Host("/Windows/resources/Own/strings.txt"), "1\tthe root's own\n");

    ASSERT_TRUE(app::InstallResources(shipped.path()));
    ASSERT_TRUE(app::InstallResources(shipped.path()));  // again: nothing changes

    app::ModuleChain chain([] { return app::ResourceRoot(); });
    const HINSTANCE module = chain.AddProgram("Shipped");
    EXPECT_EQ(chain.FindString(module, 1), CString(u"shipped one"));
    ASSERT_TRUE(chain.FindTemplate(module, 77));
    EXPECT_EQ(chain.FindTemplate(module, 77)->caption, CString(u"Shipped dialog"));
    const HINSTANCE own = chain.AddProgram("Own");
    EXPECT_EQ(chain.FindString(own, 1), CString(u"the root's own"));
    EXPECT_FALSE(std::filesystem::exists(root.Host("/Windows/resources/stray.txt")));

    // A build that moved leaves a dangling link, which the next start replaces.
    testsupport::TempFolder moved("moved");
    Write(moved / "Shipped/strings.txt", "1\tmoved one\n");
    // Removing the target leaves the device root's link dangling. std::filesystem::exists follows
    // links and answers false for such a link, although its name is still taken.
    std::filesystem::remove_all(shipped / "Shipped");
    ASSERT_TRUE(app::InstallResources(moved.path()));
    // A new chain has nothing opened yet, so the text has to come through the replaced link.
    app::ModuleChain again([] { return app::ResourceRoot(); });
    EXPECT_EQ(again.FindString(again.AddProgram("Shipped"), 1), CString(u"moved one"));
}

// The files a printer ships with reach a fresh device root as copies at
// their places; a file the device root has already (changed by the printer,
// say) is never overwritten.
TEST(ShippedDeviceFiles, AFreshDeviceRootGetsTheMissingOnes) {
    testsupport::DeviceRootFolder root;
    testsupport::TempFolder shipped("devicefiles");
    Write(shipped / "network.ini", "[Printer]\nName=shipped\n");
    // Lies in a subfolder that the test does not create in the device root, so installing has to
    // make it.
    Write(shipped / "Boot/Selftest.ini", "[Passcode]\nHash=shipped\n");
    Write(root.Host("/network.ini"), "[Printer]\nName=the printer's own\n");

    ASSERT_TRUE(app::InstallDeviceFiles(shipped.path()));
    ASSERT_TRUE(app::InstallDeviceFiles(shipped.path()));  // again: nothing changes

    EXPECT_EQ(testsupport::ReadFile(root.Host("/Boot/Selftest.ini")), "[Passcode]\nHash=shipped\n");
    EXPECT_EQ(testsupport::ReadFile(root.Host("/network.ini")), "[Printer]\nName=the printer's own\n");
    // It has to be a real copy: writing through a link would change the shipped file itself.
    EXPECT_FALSE(std::filesystem::is_symlink(root.Host("/Boot/Selftest.ini")));
    // A shipped folder that does not exist counts as success with nothing to copy.
    EXPECT_TRUE(app::InstallDeviceFiles(shipped / "no such folder"));
}

}  // namespace
