// Replaced by the emulation.
