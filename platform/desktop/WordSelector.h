#pragma once

#include <QComboBox>
#include <QStringList>

namespace tandrel {

// A drop-down list of fixed words that can also show a word outside them, as
// one more item kept only while it is shown. A task stored with such a word
// then shows it and is saved with it unchanged.
class WordSelector : public QComboBox {
    Q_OBJECT
public:
    WordSelector(const QStringList& words, QWidget* parent);

    // Selects the word, showing it as the extra item when it is not one of the fixed words.
    void SetWord(const QString& word);
    QString Word() const;

private:
    void DropExtraWordUnlessShown();

    qsizetype fixedCount_;
};

} // namespace tandrel
