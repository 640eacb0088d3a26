/*
 * Removes a dying target's pending messages and timers from the main loop.
 */
#include "platform/ui/Message.h"

#include "platform/ui/MessageLoop.h"

namespace platform {

MessageTarget::~MessageTarget()
{
    MessageLoop::Main().Forget(this);
}

} // namespace platform
