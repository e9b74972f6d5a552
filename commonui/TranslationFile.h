#pragma once

#include <string>

#include "baseui/ResourceTable.h"

// Reads a translation of the resource table:
//   <resource>
//     <string id="60331" value="Menüleiste"/>
//     <menu id="100">
//       <popup text="&amp;Datei">
//         <item id="32801" text="Track ö&amp;ffnen...\tStrg+O"/>
//         <separator/>
//       </popup>
//     </menu>
//   </resource>
// A menu replaces the menu of its id whole. In texts, "\t" stands for a tab (before the
// shortcut a menu entry shows) and "\n" for a line break. Entries without a usable id are
// skipped.
namespace TranslationFile {

// False, overlay untouched, when the file cannot be read, is no XML document or its root is
// not "resource".
bool Read(const std::wstring& path, ResourceOverlay& overlay);

}  // namespace TranslationFile
