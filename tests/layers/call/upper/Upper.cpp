int LowerCount();

int UpperCount() {
    return 1;
}

int UpperTotal() {
    return LowerCount();
}
