/*
 * Checks that store::isStorableTyping rejects a typing once any of its texts holds a control
 * character, and accepts empty texts, spaces, full-width spaces, emoji, code 0x7f and an empty
 * typing.
 */
#include "store/typed_text.h"

#include <gtest/gtest.h>

TEST(TypedTextTest, AControlCharacterAnywhereInTheTypingIsNotStorable) {
    for (const QString& text : {QString("红\t黑"), QString("ab") + QChar(0) + "c", QString("1\n"),
                                QString(QChar(0x1f))}) {
        EXPECT_FALSE(store::isStorableTyping({text})) << text.toStdString();
        EXPECT_FALSE(store::isStorableTyping({"k1", text}));
    }
    EXPECT_TRUE(store::isStorableTyping({"", " a b ", "全角　空格", "👙", QString(QChar(0x7f))}));
    EXPECT_TRUE(store::isStorableTyping({}));
}
