#include "editors/ui/dataset_parts.h"

#include "platform/db/data_source.h"

namespace tav::editors {

} // namespace tav::editors
