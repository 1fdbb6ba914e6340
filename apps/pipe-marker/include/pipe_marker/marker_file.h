#pragma once
// The marker-record file (".pmd") beside a marker's label document: a
// header taken from the first label (style, label count, norm, contents
// index and the three sizes), then one body per label in the header's
// style, little-endian, in the layout of the program that wrote it.
//
// The header holds one style, norm, contents index and size set for the
// whole marker. A marker whose labels differ in any of them gets one block
// after the last body: a tag, a version, then per label its style, norm,
// contents index, three sizes and its body in its own style's layout
// (a label of another style keeps a default body of the header's style
// among the bodies). Readers that know no block stop before it.
//
// Reading checks everything it takes from the file: a damaged file (cut
// short, impossible counts or lengths, sizes that are no number or that no
// tape has, a damaged block) reads as damage and gives no labels. Only a
// regular file is read.
//
//   pipemarker::MarkerList labels;
//   if (pipemarker::LoadDuctlabelFile(path, Variant::kEuro, labels) != ReadResult::kRead) ...
#include <optional>
#include <string>
#include <string_view>

#include "app/cstring.h"
#include "pipe_marker/marker_records.h"

namespace pipemarker {

enum class ReadResult { kRead, kCannotOpen, kDamaged };

// The most labels a marker file may hold: the print names stop at file_999.
constexpr int kMostLabels = 999;

// The marker file of a label document: its path up to its last "."
// followed by ".pmd"; empty when it has no "." after its first character.
CString GetMarkerFileName(const CString& labelPath);

// The file's bytes for the labels (at least one).
std::string EncodeMarker(const MarkerList& labels, Variant variant);
// The labels of the bytes; nullopt when they are damaged. With `firstOnly`
// only the first label is kept.
std::optional<MarkerList> DecodeMarker(std::string_view bytes, Variant variant, bool firstOnly = false);

// Writes the file under a temporary name and puts it in place; false when
// it cannot be written (an existing file is then left as it was).
bool WriteMarkerFile(const CString& path, const MarkerList& labels, Variant variant);
// Reads the file into `labels` (emptied first); nothing is added unless
// the whole file reads.
ReadResult LoadDuctlabelFile(const CString& path, Variant variant, MarkerList& labels, bool firstOnly = false);

}  // namespace pipemarker
