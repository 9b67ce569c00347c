#pragma once

#include "console/QueueSearch.h"
#include "framework/C_Single_Form.h"

namespace dataset {
class ClientDataSet;
class DataSource;
class Provider;
class Query;
} // namespace dataset

namespace framework {
class BandedGridView;
}

// The schedules still ahead that no call has served yet, read only.
class TF_TelemarketingAgendamentos : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_TelemarketingAgendamentos(QWidget *parent = nullptr);

    dataset::Query *Q_Agentamentos = nullptr;
    dataset::Provider *DSP_Agentamentos = nullptr;
    dataset::ClientDataSet *CDS_Agentamentos = nullptr;
    dataset::DataSource *DS_Agentamentos = nullptr;
    framework::BandedGridView *cxGrid1DBBandedTableView1 = nullptr;

    // Lists the schedules of `codigoEmpresa` (0 every company) and, unless it is 0, of the agent's
    // customers, naming customers by `nomes` as the console does. False when there is none.
    bool abre(double codigoEmpresa, double codigoRepresentante, console::NameColumn nomes);

protected:
    void FormClose() override;
};
