#pragma once

namespace pelk::folio {

// Registers this subsystem's screens with the form registry.
void registerForms();
// Declares this subsystem's stores with the data layer's catalogue.
void declareStores();
// At start and when a room opens: the card payments a station left pending when it stopped are
// settled with the processor, and the clerk is told of those put on their folios.
void settleCardPaymentsLeftPending();

// Once the first screen shows: what the first opening of the room screen pays once (its stores
// opened, their layouts read, its statements prepared) is paid then, holding no lock after.
void readyRoomScreen();

}  // namespace pelk::folio
