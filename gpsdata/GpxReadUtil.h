#pragma once

#include <string>

#include <tinyxml.h>

#include "core/String.h"
#include "external/tinyxmlhelper/TinyXmlHelper.h"

// Small reads shared by the GPX and geocache readers. A handle on a missing element gives the
// default: the empty text, 0.
namespace GpxReadUtil {

// The text of the first child of that name.
inline std::wstring ChildText(TiXmlHandle handle, const char* child)
{
    return TinyXmlHelper::GetText(handle.FirstChildElement(child), std::wstring());
}

// Number attributes read the leading number of the value, locale-free; 0 when there is none
// or it does not fit.
inline double NumberAttribute(TiXmlHandle handle, const char* name)
{
    return String::AtofA(TinyXmlHelper::GetAttributeA(handle, name));
}

// False, value untouched, when the attribute is missing or is not one number that a double
// holds, with nothing but white space around it: "48,1" and "48.1abc" are no number.
inline bool ReadNumberAttribute(TiXmlHandle handle, const char* name, double& value)
{
    return String::ParseDouble(TinyXmlHelper::GetAttributeA(handle, name), value);
}

inline int IntAttribute(TiXmlHandle handle, const char* name)
{
    return String::AtoiA(TinyXmlHelper::GetAttributeA(handle, name));
}

// Calls visit with a handle on every child element of that name, in document order.
template <typename Visit>
void ForEachChild(TiXmlHandle parent, const char* name, Visit visit)
{
    for (TiXmlElement* child = parent.FirstChildElement(name).ToElement(); child;
         child = child->NextSiblingElement(name))
        visit(TiXmlHandle(child));
}

}  // namespace GpxReadUtil
