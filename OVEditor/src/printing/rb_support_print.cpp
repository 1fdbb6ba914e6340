// RBSupport's tests of the placeholder pictures: the empty picture of a
// picture object and the empty sign header, by file name in any folder and
// any letter case.
#include "oveditor/rb_support.h"

namespace {

bool PathNames(const CString& path, const char16_t* fileName) {
    CString lower = path;
    lower.MakeLower();
    return lower.Find(fileName) >= 0;
}

}  // namespace

bool RBSupport::PictureIsEmptyGraphics(const CString& path) { return PathNames(path, u"replaceable graphic.wmf"); }

bool RBSupport::PictureIsEmptySignHeader(const CString& path) { return PathNames(path, u"sa020.wmf"); }
