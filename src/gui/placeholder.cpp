namespace tv {}
