/*
 * Holds the single component state, built on the first ProcessState() call.
 */
#include "quill/component/ComponentState.h"

namespace quill::component {

ComponentState& ProcessState()
{
    static ComponentState state;
    return state;
}

}  // namespace quill::component
