#pragma once

namespace framework {
class BandedGridView;
}

namespace console {

// Bands of the queue grid the console shows, hides and sizes.
struct QueueBands {
    int legenda;
    int agendamento;
    int atendimento;
};

// The queue grid: the legend picture, then the schedule, the call, the customer, the last
// purchase and where the customer is; rows coloured by kind, the rows shown counted in the
// footer, styled with the shared banded sheet.
QueueBands setupQueueGrid(framework::BandedGridView &view);

} // namespace console
