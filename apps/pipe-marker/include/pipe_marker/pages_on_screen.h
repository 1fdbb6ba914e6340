#pragma once
// The wizard pages both programs show alike, each modal on the label
// model's parent window in the program's own form. A page's answers come
// back only when it was not cancelled; a cancelled page leaves them as
// they were.
#include <functional>
#include <vector>

#include "app/cstring.h"
#include "pipe_marker/marker_file.h"
#include "pipe_marker/wizard_engine.h"

class VInterface;
class VResInterface;

namespace pipemarker {

class PagesOnScreen {
protected:
    PagesOnScreen(VInterface& model, VResInterface& res, Variant variant)
        : model_(model), res_(res), variant_(variant) {}

    int ShowStyle();
    int ShowStandardDimensions(WizardPages::Dimensions& dimensions);
    int ShowRolltapeDimensions(WizardPages::Dimensions& dimensions, bool rollform);
    int ShowContents(int& contentsIndex, int norm, const CString& normName);
    int ShowCutOut(int& mode, bool arrows);
    // `afterChange` runs after OK has stored the new preferences.
    int ShowPreferences(const std::function<void()>& afterChange = {});
    // Up to four pictures through the resource interface's selection.
    int ChoosePictures(std::vector<CString>& files, const CString& startCategory, bool keepChoice);

    VInterface& model_;
    VResInterface& res_;
    Variant variant_;
};

}  // namespace pipemarker
