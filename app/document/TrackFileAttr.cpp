/*
 * Takes the file name out of the stored path.
 */
#include "app/document/TrackFileAttr.h"

#include "core/FileName.h"

std::wstring TrackFileAttr::GetFileName() const
{
    return FileName(path).GetFileName();
}
