#pragma once
// Program commands: what one launcher button, menu entry or popup button
// asks the running program to do (start or chain to another program, run one
// of the editor's own commands, open a selector, print the configuration
// label). The libraries build one on their stack and hand it to the main
// window's PostEditorCommand; the program carries it out, keeping a copy when
// it acts later.
//
//   CProgramCommand command(CProgramCommand::RUN_TEMPLATE_SELECTOR, folder);
//   mainWnd->PostEditorCommand(command);
#include "app/cobject.h"
#include "app/cstring.h"

class CProgramCommand : public CObject {
    DECLARE_DYNAMIC(CProgramCommand)
public:
    enum ProgramCommand_t {
        NO_COMMAND = 0,
        RUN_PROGRAM_NO_WAIT = 1,
        RUN_PROGRAM_WAIT = 2,
        RUN_PROGRAM_CHAIN = 3,
        RUN_APPLICATION_COMMAND = 4,
        RUN_TEMPLATE_SELECTOR = 5,
        RUN_MORE_LABELS_SELECTOR = 6,
        PRINT_CONFIGURATION_LABEL = 7,
    };

    CProgramCommand();
    explicit CProgramCommand(ProgramCommand_t command);
    CProgramCommand(ProgramCommand_t command, CString& commandString);
    CProgramCommand(const CProgramCommand& other);
    CProgramCommand& operator=(CProgramCommand other);
    ~CProgramCommand() override;

    // Copies every field of `other`.
    void CopyElements(const CProgramCommand& other);
    // Back to the defaults; the image files, the document-type file and the
    // application folder keep their values.
    void Reset() { SetDefaults(); }

    ProgramCommand_t Command() const { return command_; }
    void Command(ProgramCommand_t command) { command_ = command; }
    // The command of that name (case ignored); NO_COMMAND for an unknown name.
    void Command(const CString& name);

    CString CommandString() const { return commandString_; }
    void CommandString(const CString& text) { commandString_ = text; }
    void CommandString(LPCTSTR text) { commandString_ = CString(text); }

    int InternalCommand() const { return internalCommand_; }
    void InternalCommand(int command) { internalCommand_ = command; }

    int ImageNormal() const { return imageNormal_; }
    void ImageNormal(int id) { imageNormal_ = id; }
    int ImageDown() const { return imageDown_; }
    void ImageDown(int id) { imageDown_ = id; }
    int ImageDisabled() const { return imageDisabled_; }
    void ImageDisabled(int id) { imageDisabled_ = id; }

    // A button text is given either by string id or by text: setting one
    // clears the other.
    int ButtonTextID() const { return buttonTextID_; }
    void ButtonTextID(int id) {
        buttonTextID_ = id;
        buttonText_.Empty();
    }
    CString ButtonText() const { return buttonText_; }
    void ButtonText(const CString& text) {
        buttonText_ = text;
        buttonTextID_ = 0;
    }

    CString ImageNormalFile() const { return imageNormalFile_; }
    void ImageNormalFile(const CString& file) { imageNormalFile_ = file; }
    CString ImageDownFile() const { return imageDownFile_; }
    void ImageDownFile(const CString& file) { imageDownFile_ = file; }
    CString ImageDisabledFile() const { return imageDisabledFile_; }
    void ImageDisabledFile(const CString& file) { imageDisabledFile_ = file; }

    CString UntranslatedCommandName() const { return untranslatedCommandName_; }
    void UntranslatedCommandName(const CString& name) { untranslatedCommandName_ = name; }
    CString DocTypeFileName() const { return docTypeFileName_; }
    void DocTypeFileName(const CString& file) { docTypeFileName_ = file; }
    CString AppDir() const { return appDir_; }
    void AppDir(const CString& folder) { appDir_ = folder; }

protected:
    void SetDefaults();

private:
    ProgramCommand_t command_ = NO_COMMAND;
    CString commandString_;
    int internalCommand_ = -1;
    int imageNormal_ = 0;
    int imageDown_ = 0;
    int imageDisabled_ = 0;
    int buttonTextID_ = 0;
    CString imageNormalFile_;
    CString imageDownFile_;
    CString imageDisabledFile_;
    CString buttonText_;
    CString untranslatedCommandName_;
    CString docTypeFileName_;
    CString appDir_;
};

// The editor's named actions, which text files ("doctype.ini") name by
// their names. The editor main window takes these over as its own
// (OVEditorMainWnd::EditorCommand_t, OVEditorMainWnd::EditorCommand).
class OVEditorCommands {
public:
    enum EditorCommand_t {
        GOTO_HOME_PAGE = 0,
        GOTO_HOME_PAGE_IMMEDIATE = 1,
        PRINT_LABEL = 2,
        OPEN_LABEL = 3,
        OPEN_EXPORTED_LABEL = 4,
        SAVE_LABEL = 5,
        PRINT_WITH_CURRENT_SETTINGS = 6,
        START_NEW_LABEL = 7,
        START_NEW_TEXT_LABEL = 8,
        SWITCH_TO_PANEL = 9,
        START_NEW_TEXT_OBJECT = 10,
        START_NEW_TEXTSTRING_OBJECT = 11,
        EDIT_SELECTED_TEXT_OBJECT = 12,
        RUN_PROGRAM_COMMAND = 13,
        OPEN_GRAPHICS_SELECTOR_IF_EMPTY_GRAPHICS = 14,
        OPEN_BARCODE_POPUP_IF_EMPTY_BARCODE = 15,
        OPEN_MORE_LABELS_SELECTOR = 16,
        RUN_QUICK_LABEL = 17,
        BROWSE_QUICK_LABEL = 18,
        OPEN_TEMPLATE = 19,
    };

    // The command of that name (case ignored); GOTO_HOME_PAGE for an
    // unknown or empty name.
    static EditorCommand_t EditorCommand(const CString& name);
};
