#include "advice_state.h"

namespace kelvaror {

AdviceState adviceState;

} // namespace kelvaror
