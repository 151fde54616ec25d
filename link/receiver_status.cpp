/*
 * Puts a default object that has taken over the tables in place of the current one, so any field
 * not carried over here is reset.
 */
#include "link/receiver_status.h"

namespace vadoreru {

void ReceiverStatus::ClearReadings() {
    ReceiverStatus fresh;
    fresh.services = std::move(services);
    fresh.highestService = highestService;
    fresh.remoteSites = std::move(remoteSites);
    fresh.glonassSites = std::move(glonassSites);
    *this = std::move(fresh);
}

}  // namespace vadoreru
