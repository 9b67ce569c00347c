#pragma once

class TF_PesquisaGlobal7;
class TF_PesquisaGlobalXE;

// The module-wide search dialogs: made at load time (or by DBSyncXE when the host had no
// application object yet), hidden until a screen uses them, freed by LibExit.
extern TF_PesquisaGlobal7 *F_PesquisaGlobal7;
extern TF_PesquisaGlobalXE *F_PesquisaGlobalXE;
