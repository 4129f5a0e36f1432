#pragma once

namespace tandrel {

// Whether Qt will find a display to open windows on. Without one, Qt's
// desktop platforms end the process before the program could say why.
bool GraphicalSessionAvailable();

} // namespace tandrel
