#pragma once

#include <QString>
#include <QStringList>

// The words the program writes into status and priority. Readers of other
// words apply their own rules where they read them.
namespace tandrel {

inline const QString StatusActive = QStringLiteral("Active");
inline const QString StatusCompleted = QStringLiteral("Completed");

inline const QString PriorityCritical = QStringLiteral("Critical");
inline const QString PriorityHigh = QStringLiteral("High");
inline const QString PriorityMedium = QStringLiteral("Medium");
inline const QString PriorityLow = QStringLiteral("Low");

// In the order the priority selector offers them.
inline const QStringList PriorityWords = {PriorityCritical, PriorityHigh, PriorityMedium, PriorityLow};

// Critical 1, High 2, Medium 3, Low 4; anything else, the empty text and other
// letter cases included, 5.
int PriorityRank(const QString& priority);

} // namespace tandrel
