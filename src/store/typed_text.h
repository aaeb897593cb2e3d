#pragma once
// What the windows may store of the texts typed into them.

#include <QStringList>

namespace store {

// Whether none of the typed texts holds a control character (below U+0020): SQLite measures text
// only up to a NUL, so such a text would pass a column's length limit, and no box of the shop's
// takes the others on purpose. An action that stores typed text refuses it here, with its own
// failure message; what it only reads back from the file it writes as it stands.
bool isStorableTyping(const QStringList& typed);

}  // namespace store
