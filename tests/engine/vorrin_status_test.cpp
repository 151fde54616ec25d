// Filled in by the status work.
