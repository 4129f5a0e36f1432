/*
 * Checks that QtNameFilters turns a "|"-separated list of label and pattern pairs into Qt's
 * ";;"-separated filter string.
 */
#include "platform/desktop/FileDialogs.h"

#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace tandrel;

TEST(FileDialogsTest, FileTypeChoicesBecomeQtFilters)
{
    // The cases show that "*.*" becomes "*", that ";" between patterns becomes a space, that a
    // trailing label with no pattern is dropped, and that empty input gives an empty string.
    const struct {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"CSV Files|*.csv|All Files|*.*", "CSV Files (*.csv);;All Files (*)"},
        {"All Files|*.*", "All Files (*)"},
        {"SQLite DB|*.db|All Files|*.*", "SQLite DB (*.db);;All Files (*)"},
        {"Pictures|*.png;*.jpg", "Pictures (*.png *.jpg)"},
        {"Dangling label|*.txt|Alone", "Dangling label (*.txt)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtNameFilters(QString::fromUtf8(c.filter)), QString::fromUtf8(c.expected)) << c.filter;
}
