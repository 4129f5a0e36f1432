#include "platform/desktop/WordSelector.h"

namespace tandrel {

WordSelector::WordSelector(const QStringList& words, QWidget* parent)
    : QComboBox(parent)
    , fixedCount_(words.size())
{
    addItems(words);
    // A person's pick reaches the program through activated; by then the
    // extra word is gone when another item was picked.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { DropExtraWordUnlessShown(); });
}

void WordSelector::SetWord(const QString& word)
{
    const QSignalBlocker quiet(this);
    const int fixed = findText(word, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (fixed >= 0 && fixed < fixedCount_) {
        setCurrentIndex(fixed);
        DropExtraWordUnlessShown();
        return;
    }
    if (count() > fixedCount_)
        setItemText(int(fixedCount_), word);
    else
        addItem(word);
    setCurrentIndex(int(fixedCount_));
}

QString WordSelector::Word() const
{
    return currentText();
}

void WordSelector::DropExtraWordUnlessShown()
{
    if (count() > fixedCount_ && currentIndex() != fixedCount_)
        removeItem(int(fixedCount_));
}

} // namespace tandrel
