#pragma once
// A main window for tests: the operations the editor's main window would
// complete are recorded by name (with their arguments where they matter)
// and answer what the test sets. It is built on the test template
// kRecordingMainWndTemplate, which AddRecordingMainWndModule provides.
#include <functional>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_support.h"
#include "testsupport/files.h"

namespace ovtest {

constexpr UINT kRecordingMainWndTemplate = 100;

// A program module "RecordingMainWnd" holding the full-screen template,
// and the control library's own resources (the fader's template, texts).
inline void AddRecordingMainWndModule() {
    namespace fs = std::filesystem;
    testsupport::WriteFile(app::ResourceRoot() / "RecordingMainWnd" / "templates.txt",
                           "dialog 100 534 296 WS_POPUP|WS_VISIBLE 8 \"Tahoma\" \"\"\n");
    fs::create_directories(app::ResourceRoot() / "OVControls");
    fs::copy(fs::path(PRINTER_SOURCE_DIR) / "OVControls/resources/OVControls", app::ResourceRoot() / "OVControls",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    app::Modules().AddProgram("RecordingMainWnd");
    app::Modules().AddProgram("OVControls");
}

class RecordingMainWnd : public OVMainWnd {
public:
    RecordingMainWnd() : OVMainWnd(kRecordingMainWndTemplate) {}

    std::vector<std::string> calls;
    // Answers and hooks of the operations.
    RBControl* renderbase = nullptr;
    bool labelAfterSupplyChange = true;
    float supplyChangeResult = 2.0f;
    std::function<void()> onSameColorWarning;
    int helpHeader = 0;
    int helpBody = 0;

    RBControl* Renderbase() override { return renderbase; }
    void LoadLanguageDlls(const CString& prefix) override { Record("LoadLanguageDlls " + Utf8(prefix)); }
    CString TranslateStringNotInFile(const CString& key) override {
        Record("TranslateStringNotInFile " + Utf8(key));
        return CString(u"translated ") + key;
    }
    int HelpHeader() override { return helpHeader; }
    void HelpHeader(int id) override { helpHeader = id; }
    int HelpBody() override { return helpBody; }
    void HelpBody(int id) override { helpBody = id; }
    void DoHelp(OVDialog*) override { Record("DoHelp"); }
    void DoSameColorWarning() override {
        Record("DoSameColorWarning");
        if (onSameColorWarning) onSameColorWarning();
    }
    bool VerifyLabelMismatch(UINT flags, CWnd* parent, CString* text) override {
        Record("VerifyLabelMismatch " + std::to_string(flags) + (parent == this ? " this" : " other") +
               (text ? " text" : " null"));
        return true;
    }
    UINT CompareLabelToSupply(UINT checks, int, POSITION) override {
        Record("CompareLabelToSupply " + std::to_string(checks));
        return 0;
    }
    bool UpdateLabelAfterSupplyChange() override {
        Record("UpdateLabelAfterSupplyChange");
        return labelAfterSupplyChange;
    }
    void UpdateSupplyIndicators() override { Record("UpdateSupplyIndicators"); }
    void UpdatePrinterDataFromFirmwareToRegistry(bool orientation, bool status) override {
        Record(std::string("UpdatePrinterDataFromFirmwareToRegistry ") + (orientation ? "1" : "0") +
               (status ? "1" : "0"));
        // Forwarded as the editor's main window does, so the supply change
        // meets the label model's status read in its real order.
        OVSupport::UpdatePrinterDataFromFirmwareToRegistry(orientation, status);
    }
    void StartPrintServer() override { Record("StartPrintServer"); }
    float HandleSupplyChange(bool resize, float width, int useWidth, float length, int useLength) override {
        Record(std::string("HandleSupplyChange ") + (resize ? "1 " : "0 ") + std::to_string(width) + " " +
               std::to_string(useWidth) + " " + std::to_string(length) + " " + std::to_string(useLength));
        return supplyChangeResult;
    }
    void ReloadAccelerators() override { Record("ReloadAccelerators"); }
    void UpdateControls(bool notify) override { Record(std::string("UpdateControls ") + (notify ? "1" : "0")); }

    // The print server, as a derived window starts it.
    void UseServer(VServerInterface* server, bool started) {
        m_pServerInterface = server;
        m_bServerStarted = started;
    }
    VServerInterface* Server() const { return m_pServerInterface; }
    bool ServerStarted() const { return m_bServerStarted; }

    // The calls whose names start with the prefix.
    std::vector<std::string> CallsOf(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& call : calls)
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }

private:
    static std::string Utf8(const CString& text) { return app::ToUtf8(text.Str()); }
    void Record(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace ovtest
