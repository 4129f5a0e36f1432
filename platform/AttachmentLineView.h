#pragma once

#include <QString>

namespace tandrel {

// The editor's attachment line and its three buttons, as the attachment commands change them.
class AttachmentLineView {
public:
    virtual ~AttachmentLineView() = default;
    // With an attachment "Attach" is disabled and "Detach" and "Download" enabled; without one, the reverse.
    virtual void SetAttachmentLine(const QString& text, bool hasAttachment) = 0;
};

} // namespace tandrel
