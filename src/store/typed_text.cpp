/*
 * Checks typed texts for control characters; an empty list or empty texts count as storable.
 */
#include "store/typed_text.h"

#include <algorithm>

namespace store {

bool isStorableTyping(const QStringList& typed) {
    return std::none_of(typed.begin(), typed.end(), [](const QString& text) {
        // Each UTF-16 unit is compared, so a tab (0x09) refuses the whole list.
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
    });
}

}  // namespace store
