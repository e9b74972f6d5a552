#pragma once

// The resources of the common UI library in the resource table (ids 63100-63199 belong to
// this library). Its own small vocabulary (unit names, compass letters) lives in XmlResources
// instead, with a translation table of its own.
void RegisterCommonUiResources();
