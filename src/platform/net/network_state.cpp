#include "platform/net/network_state.h"

#include "platform/net/http_module.h"

bool NetworkSaysConnected()
{
    try {
        return HttpModule().networkReachable();
    } catch (const ENetError &) {
        // The fetch that follows tells why nothing can be fetched.
        return true;
    }
}
