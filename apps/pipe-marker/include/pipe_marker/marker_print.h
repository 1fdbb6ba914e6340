#pragma once
// Printing a marker: the session writes one label file per label of the
// marker into a folder, and the print popup's copies go to each file.
#include "app/cstring.h"

class OVMainWnd;

namespace pipemarker {

class MarkerSession;

// Writes the marker's label files into `folder`, asks for the copies and
// prints every file that many times. False when the files could not be
// written; true when printed or when the popup was cancelled.
bool PrintMarkerLabelFiles(MarkerSession& session, const CString& folder, OVMainWnd* main);

}  // namespace pipemarker
