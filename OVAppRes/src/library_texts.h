#pragma once
// The texts and button faces the library's choosers share.
#include "app/cstring.h"
#include "app/win_types.h"

class CEThreeStateButton;

namespace ovappres {

constexpr UINT kOkText = 1;
constexpr UINT kFinishText = 2;
constexpr UINT kStepTitle = 62;
// The faces of Next when it ends the choice.
constexpr UINT kFinishImages[3] = {5016, 5017, 5012};

// A string of the resource search; empty when none has the id.
CString LoadedText(UINT id);
// Normal, pressed and disabled faces.
void SetImages(CEThreeStateButton& button, const UINT (&images)[3]);
// The application name followed by the step title.
CString StepTitle(int stepNumber, int stepCount);

}  // namespace ovappres
