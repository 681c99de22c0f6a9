#pragma once

namespace pelk::reservations {

// Registers this subsystem's screens with the form registry.
void registerForms();
// Declares this subsystem's stores with the data layer's catalogue.
void declareStores();
// At the start, before anyone works on a stay: the reservation stores this station uses (its
// program folder's and, when it shares its data, the shared one) are rid of the card check
// digits saved before they were no longer kept. A store that cannot be cleaned is told, and
// looked at again at the next start.
void forgetStoredCheckDigits();

// Once the first screen shows: what the first opening of the room map pays once (its stores
// opened, their layouts read, its statements prepared) is paid then, holding no lock after.
void readyMap();

}  // namespace pelk::reservations
