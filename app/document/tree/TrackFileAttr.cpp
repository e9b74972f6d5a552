/*
 * Cuts the file name out of the stored path at each call, so it follows a changed path.
 */
#include "app/document/tree/TrackFileAttr.h"

#include "core/FileName.h"

std::wstring TrackFileAttr::GetFileName() const
{
    return FileName(path).GetFileName();
}
