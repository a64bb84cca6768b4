// The local publisher SDK lives in this folder.
