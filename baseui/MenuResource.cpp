/*
 * Builds menu entries as plain values and compares them as whole trees.
 */
#include "baseui/MenuResource.h"

#include <utility>

MenuItem MenuItem::Command(unsigned id, const std::wstring& text)
{
    MenuItem item;
    item.kind = Kind::Command;
    item.id = id;
    item.text = text;
    return item;
}

MenuItem MenuItem::Separator()
{
    // The default member values already describe a separator.
    return MenuItem();
}

MenuItem MenuItem::Popup(const std::wstring& text, std::vector<MenuItem> items)
{
    MenuItem item;
    item.kind = Kind::Popup;
    item.text = text;
    item.items = std::move(items);
    return item;
}

bool MenuItem::operator==(const MenuItem& other) const
{
    // Comparing the item lists calls this operator again for nested entries.
    return kind == other.kind && id == other.id && text == other.text && items == other.items;
}
