int UpperCount();

int LowerCount() {
    return UpperCount() + 1;
}
