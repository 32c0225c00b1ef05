#include "editors/ui/utf8_text.h"

namespace tav::editors {

} // namespace tav::editors
