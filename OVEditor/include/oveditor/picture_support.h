#pragma once
// Thumbnails and picture files of the choosers: the square images that the
// picture selector, the file popups and the import popup show, the names of
// the thumbnail files beside labels and templates, the two placeholder
// pictures, and writing an image as a bitmap file.
//
// The editor's support class takes these over as its own static members
// (RBSupport::LabelThumbnailMaker, ...). The three makers have the form of
// the thumbnail grid's maker:
//
//   grid.ThumbnailMaker(&RBPictureSupport::GraphicsThumbnailMaker);
#include "app/csize.h"
#include "app/cstring.h"

class CImage;

class RBPictureSupport {
public:
    // The path up to its last "." (all of it when there is none) + ".bmp".
    static CString MakeThumbnailName(const CString& path);
    // Entries of a folder (files and folders), "." and ".." not counted.
    static int GetFileCount(const CString& folder);
    // The category folder of imported pictures holds anything.
    static bool ImportedGraphicsExist();
    // The placeholder pictures, in any folder and any letter case.
    static bool PictureIsEmptyGraphics(CString path);
    static bool PictureIsEmptySignHeader(CString path);

    // Draws a picture file through the label model onto white, fitted with
    // its aspect ratio kept and centred. An empty image is made first at
    // `size`, 16 bits per pixel. False without a label model or when the
    // picture cannot be read.
    static bool WMFToImage(const CString& path, bool option, CImage& image, const CSize& size);
    // A picture as a size x size thumbnail; a ".bmp" file that the label
    // model cannot draw is loaded as a plain bitmap and stretched.
    static bool GraphicsFileToThumbnail(const CString& path, CImage& image, int size, bool option);

    static bool GraphicsThumbnailMaker(const CString& path, int size, CImage* image);
    // A template's thumbnail is its thumbnail file.
    static bool TemplateThumbnailMaker(const CString& path, int size, CImage* image);
    // A label drawn from its file, always anew.
    static bool LabelThumbnailMaker(const CString& path, int size, CImage* image);

    // Writes the image as an uncompressed bitmap file (16 bits per pixel in
    // the 5-5-5 layout; 24 and 32 bits as they are). False when any write
    // fails; then no file is left at `path` (an old one stays as it was).
    static bool SaveImageToBMPFile(CImage& image, const CString& path);
};
