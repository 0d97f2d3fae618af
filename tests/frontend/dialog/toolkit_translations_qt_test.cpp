// The toolkit's own texts follow the user's language, as Qt programs load
// them: the file dialog's and the standard buttons' texts in Japanese under a
// Japanese locale; the front end's own texts are set as designed either way
// (message_box_qt_test.cpp).
// Linux only: on Windows the system's dialogs speak the system's language.
#include "toolkit_translations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(ToolkitTranslations, FollowTheLocale)
{
    const struct {
        QLocale locale;
        const char* cancel;   // QPlatformTheme's "Cancel", a standard button
        const char* lookIn;   // the file dialog's folder field
    } cases[] = {
        {QLocale(QLocale::Japanese, QLocale::Japan), "キャンセル", "アドレス:"},
        {QLocale(QLocale::German, QLocale::Germany), "Abbrechen", "Suchen in:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const std::unique_ptr<QTranslator> translations = InstallToolkitTranslations(c.locale);
        ASSERT_NE(translations, nullptr);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel));
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8(c.lookIn));
    }
    // Gone with the result: the toolkit's English.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

// A language the toolkit has no texts for keeps them English.
TEST(ToolkitTranslations, NoneForALanguageWithoutThem)
{
    const std::unique_ptr<QTranslator> translations = InstallToolkitTranslations(QLocale(QLocale::Esperanto));
    EXPECT_EQ(translations, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
}

} // namespace
