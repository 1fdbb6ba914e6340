// Draws the thumbnail of every label template ("*.tpl") under the folders
// given, through the label model's own drawing, and writes it beside the
// template under the template's name with ".bmp", where the template
// selector looks for it. Run it again after changing a shipped template.
//
//   ovdialogs-thumbnails apps/Layoutdesk/Applications/GeneralTemplates/Templates
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/cdc.h"
#include "app/cimage.h"
#include "app/cstring.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/printer_state.h"
#include "hostlayer/scripted_printer_link.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/rb_support.h"
#include "platform/device_root.h"
#include "renderbase/vinterface.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBitsPerPixel = 24;
constexpr COLORREF kBackground = 0xAAAAAA;
constexpr COLORREF kFrame = 0xC0C0C0;
constexpr COLORREF kShadow = 0x888888;

// The template's device path under the device root `root`.
CString DevicePath(const fs::path& root, const fs::path& file) {
    std::string path = "\\" + file.lexically_relative(root).generic_string();
    for (char& c : path)
        if (c == '/') c = '\\';
    return CString(app::Utf8ToUtf16(path).c_str());
}

bool WriteThumbnail(VInterface& model, const CString& path, int size) {
    POSITION label = model.SetTempLabel(path);
    if (!label) return false;
    CImage image;
    bool drawn = image.Create(size, size, kBitsPerPixel) != FALSE;
    if (drawn) {
        CDC* dc = CDC::FromHandle(image.GetDC());
        dc->FillSolidRect(CRect(0, 0, size, size), kBackground);
        drawn = model.DrawTempLabel(label, dc, CRect(0, 0, size, size), 1, kFrame, 1, kShadow, 0) != FALSE;
        image.ReleaseDC();
    }
    model.DeleteTempLabel(label);
    return drawn && RBSupport::SaveImageToBMPFile(image, RBSupport::MakeThumbnailName(path));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ovdialogs-thumbnails TEMPLATE-FOLDER...\n");
        return 1;
    }
    // A device root of its own for the printer's and the model's files, in
    // which each folder given appears as "\Templates", so nothing but the
    // thumbnails is written beside the templates.
    char pattern[] = "/tmp/ovdialogs-thumbnails.XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("ovdialogs-thumbnails");
        return 2;
    }
    const fs::path root = pattern;
    const fs::path templates = root / "Templates";
    platform::SetDeviceRoot(root);
    hostlayer::SavePrinterState(hostlayer::PrinterState{});
    CEPrinter::Create(std::make_shared<hostlayer::ScriptedPrinterLink>());
    int failures = 0;
    {
        VInterface model(nullptr, nullptr, nullptr);
        model.CreateNewPrinterObj(u"");
        for (int i = 1; i < argc; ++i) {
            fs::remove(templates);
            fs::create_directory_symlink(fs::absolute(argv[i]), templates);
            for (const auto& entry : fs::recursive_directory_iterator(templates)) {
                if (!entry.is_regular_file() || entry.path().extension() != ".tpl") continue;
                if (!WriteThumbnail(model, DevicePath(root, entry.path()), OrviaSettings()->LabelThumbnailSize)) {
                    std::fprintf(stderr, "ovdialogs-thumbnails: no thumbnail for %s\n", entry.path().c_str());
                    ++failures;
                }
            }
        }
    }
    CEPrinter::Destroy();
    fs::remove_all(root);
    return failures == 0 ? 0 : 2;
}
