// What the program settles at start: the document type by command line and
// hand-over, its extension and CLP mode; the picture texts on the hard disk
// or in the program folder; fonts by face name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gdi_calls.h"
#include "oveditor/get_editor_vinterface.h"
#include "ovappres/vres_interface.h"
#include "ovcontrols/ov_settings.h"
#include "pipe_marker/startup.h"
#include "platform/device_root.h"
#include "renderbase/vinterface.h"
#include "testsupport/files.h"
#include "ui_test_support/editor_fixture.h"

namespace startup_test {

using namespace pipemarker;

// These tests lay small ini files on the device, call the start functions directly and compare
// what they settle. The document setup is worked out from parsed switches, a handed-over path and
// the program folder, and picture texts are looked up on the hard disk before the program folder.
// The fixture opens the main window first, then takes the model and program folder that the tests
// pass in.
class Startup : public oveditor_test::EditorTest {
protected:
    Startup() {
        OpenMainWindow();
        model = GetEditorVInterface();
        // File names are appended to this without a separator, so it has to end in a backslash.
        program = OrviaSettings()->ProgramFolder;
    }
    static void Write(const CString& devicePath, const std::string& bytes) {
        testsupport::WriteFile(platform::ResolveDevicePath(app::ToUtf8(devicePath.View())), bytes);
    }
    static VCommandLineInfo Parse(const std::vector<std::u16string>& params) {
        VCommandLineInfo info;
        for (std::size_t i = 0; i < params.size(); ++i)
            info.ParseParam(params[i].c_str(), FALSE, i + 1 == params.size());
        return info;
    }

    VInterface* model = nullptr;
    CString program;
};

TEST_F(Startup, DocumentTypeExtensionAndClpModeFromTheCommandLine) {
    Write(program + u"Applications\\CLP DuctLabel\\doctype.ini", "[FileExtension]\r\nExt=cpm\r\n");
    Write(program + u"Applications\\RURA DuctLabel\\doctype.ini", "[FileExtension]\r\nExt=hpm\r\n");
    Write(u"\\Hard Disk\\Mine\\doctype.ini", "[FileExtension]\r\nExt=xpm\r\n");
    Write(program + u"Theirs\\doctype.ini", "[FileExtension]\r\nExt=cpm\r\n");
    // The extension stands in the wrong section here, so the lookup in [FileExtension] finds
    // nothing and "hpm" is expected.
    Write(u"\\Store\\Handed\\doctype.ini", "[Other]\r\nExt=zz\r\n");
    struct Case {
        std::vector<std::u16string> params;
        const char16_t* handedOver;
        std::u16string docType;  // below the program folder unless it starts with "\"
        const char16_t* extension;
        bool clp;
    } cases[] = {
        {{}, u"", u"Applications\\RURA DuctLabel\\doctype.ini", u"hpm", false},
        {{u"FileExt", u"CPM"}, u"", u"Applications\\CLP DuctLabel\\doctype.ini", u"CPM", true},
        {{}, u"\\Store\\Handed\\doctype.ini", u"\\Store\\Handed\\doctype.ini", u"hpm", false},
        {{u"TemplatePath", u"Mine"}, u"", u"\\Hard Disk\\Mine\\doctype.ini", u"xpm", false},
        // Not on the hard disk: the program folder's, whether or not it exists.
        {{u"TemplatePath", u"Theirs"}, u"", u"Theirs\\doctype.ini", u"cpm", true},
        {{u"TemplatePath", u"Nowhere"}, u"", u"Nowhere\\doctype.ini", u"hpm", false},
        // The switch name in lower case is no switch.
        {{u"fileext", u"cpm"}, u"", u"Applications\\RURA DuctLabel\\doctype.ini", u"hpm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.docType));
        // FileExt wins over the ini file and keeps its case: "CPM" stays "CPM" although the file
        // says "cpm".
        const DocumentSetup setup = ResolveDocumentSetup(Parse(c.params), c.handedOver, program);
        const CString expected = c.docType[0] == u'\\' ? CString(c.docType) : program + CString(c.docType);
        EXPECT_EQ(setup.docTypePath, expected);
        // The application folder is the path cut before "\doctype.ini", so it has no backslash at
        // its end.
        EXPECT_EQ(setup.applicationFolder, expected.Left(expected.Find(u"\\doctype.ini")));
        EXPECT_EQ(setup.extension, CString(c.extension));
        // CLP mode follows the extension in either case, not the folder name: "Theirs" gives true
        // because its file says cpm.
        EXPECT_EQ(setup.clpMode, c.clp);
    }
}

TEST_F(Startup, PictureTextsComeFromTheHardDiskFirst) {
    Write(program + u"Graphics\\picture text.ini", "[flame.wmf]\r\nEnglish=Flammable\r\n");
    EXPECT_EQ(GetPictureText(*model, u"\\Graphics", program, u"flame.wmf", u"English"), CString(u"Flammable"));
    // A picture without an entry yields a single space, not an empty string.
    EXPECT_EQ(GetPictureText(*model, u"\\Graphics", program, u"skull.wmf", u"English"), CString(u" "));
    // Written only after the first lookups, so the changed answer shows that the files are
    // consulted on each call.
    Write(u"\\Hard Disk\\Graphics\\picture text.ini", "[flame.wmf]\r\nEnglish=Burns\r\n");
    EXPECT_EQ(GetPictureText(*model, u"\\Graphics", program, u"flame.wmf", u"English"), CString(u"Burns"));
}

TEST_F(Startup, FontsByFaceName) {
    VResInterface res(model);
    // Zeroed first, because the copy below brings the letters of the name but no terminator.
    LOGFONTW arial{};
    const std::u16string face = u"Arial";
    std::copy(face.begin(), face.end(), arial.lfFaceName);
    // Called directly, as the font enumeration would call it, with res passed through the LPARAM.
    // The list then holds Arial whatever fonts the machine has.
    VResInterface::FillFontFacename(&arial, nullptr, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(&res));
    LOGFONTW found{};
    EXPECT_TRUE(FontByName(res, u"Arial", found));
    EXPECT_EQ(CString(found.lfFaceName), CString(u"Arial"));
    // A face that was never added is reported as not found, with no substitute offered.
    EXPECT_FALSE(FontByName(res, u"Courier", found));
}

}  // namespace startup_test
